// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <algorithm>
#include <vector>

#include "controls.h"
#include "surface.h"

namespace frame {
namespace {

class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}
};

// The drawn texts, in reading order: rows from top to bottom, each from left to right.
class AccessibleSurface : public QAccessibleWidget {
public:
    explicit AccessibleSurface(QWidget* surface) : QAccessibleWidget(surface, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Zeichenfläche");
        if (t != QAccessible::Value && t != QAccessible::Description) return QAccessibleWidget::text(t);
        std::vector<DrawnText> texts = static_cast<WindowSurface*>(widget())->texts();
        std::stable_sort(texts.begin(), texts.end(), [](const DrawnText& a, const DrawnText& b) {
            return std::pair(a.position.y(), a.position.x()) < std::pair(b.position.y(), b.position.x());
        });
        QStringList lines;
        int row = 0;
        for (const DrawnText& drawn : texts) {
            if (lines.isEmpty() || drawn.position.y() != row) {
                lines << drawn.text;
                row = drawn.position.y();
            } else {
                lines.last() += u' ' + drawn.text;
            }
        }
        return lines.join(u'\n');
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Asked with the name of each class of the object in turn, its own first.
    if (className == QLatin1String("frame::WindowSurface")) return new AccessibleSurface(widget);
    if (className == QLatin1String("frame::Form") && widget->isWindow()) return new AccessibleForm(widget);
    return nullptr;
}

// How far a control may reach into an edit field and still stand on its
// left. The tables place touching fields so that their frames share a
// border line (fields 41 px wide at steps of 40 px overlap by one pixel,
// and one more is allowed for); such a neighbour is what stands beside the
// field, so the label before the whole row names only the row's first field.
constexpr int kSharedBorder = 2;

}  // namespace

void InstallAccessibility() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

void NameForScreenReaders(const Window& window, const std::map<std::string, QWidget*, std::less<>>& controls) {
    auto overlapsRow = [](const Control& a, const Control& b) {
        return a.top < b.top + b.height && b.top < a.top + a.height;
    };
    for (const Control& control : window.controls) {
        QWidget* widget = controls.at(control.name);
        if (!control.settings.description.empty()) {
            widget->setAccessibleName(ToQString(control.settings.description));
            continue;
        }
        if (control.kind != Kind::Edit) continue;
        const Control* nearest = nullptr;
        for (const Control& other : window.controls) {
            if (&other == &control || other.kind == Kind::Picture || !overlapsRow(other, control)) continue;
            if (other.left + other.width > control.left + kSharedBorder) continue;  // not to its left
            if (!nearest || other.left > nearest->left) nearest = &other;
        }
        if (nearest && nearest->kind == Kind::Label) {
            QString name = ToQString(nearest->text).trimmed();
            while (name.endsWith(u':')) name = name.chopped(1).trimmed();
            widget->setAccessibleName(name);
            qobject_cast<QLabel*>(controls.at(nearest->name))->setBuddy(widget);
        }
    }
}

}  // namespace frame
