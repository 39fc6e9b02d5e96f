// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <vector>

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

}  // namespace

void InstallAccessibility() {
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

}  // namespace frame
