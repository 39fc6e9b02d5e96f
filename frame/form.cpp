// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "accessible.h"
#include "clickprogress.h"
#include "clipboard.h"
#include "closebutton.h"
#include "colors.h"
#include "errorbox.h"
#include "fonts.h"
#include "numtext.h"

namespace frame {
namespace {

Form::ErrorReporter& errorReporter() {
    static Form::ErrorReporter reporter;
    return reporter;
}

// What the user is told of a failed handler: the message of a failure the
// programs throw on purpose. Any other exception is a fault of the program,
// not a message of its computation: its type and text go to the error
// output, and the user is told of an internal fault.
//     ArithmeticError "Gleitkommaüberlauf"  ->  "Gleitkommaüberlauf"
//     std::logic_error "kaputt"             ->  "Interner Programmfehler",
//         stderr "<program>: interner Fehler: std::logic_error: kaputt"
std::string failureMessage(const std::exception& error) {
    if (dynamic_cast<const numtext::ConversionError*>(&error) || dynamic_cast<const numtext::ArithmeticError*>(&error) ||
        dynamic_cast<const numtext::Refusal*>(&error))
        return error.what();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> type(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), &std::free);
    std::fprintf(stderr, "%s: interner Fehler: %s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 status == 0 && type ? type.get() : typeid(error).name(), error.what());
    return "Interner Programmfehler";
}

// What a handler can change in the window's controls, to be put back when
// the click is cancelled: edit texts, label captions and grid cells.
class ControlTexts {
public:
    explicit ControlTexts(const std::map<std::string, QWidget*, std::less<>>& controls) {
        for (const auto& [name, widget] : controls) {
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                edits_.emplace_back(edit, edit->text());
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                labels_.emplace_back(label, label->text());
            } else if (auto* grid = qobject_cast<StringGrid*>(widget)) {
                for (int r = 0; r < grid->rowCount(); ++r)
                    for (int c = 0; c < grid->columnCount(); ++c)
                        if (QTableWidgetItem* item = grid->item(r, c)) cells_.emplace_back(item, item->text());
            }
        }
    }

    void restore() const {
        for (const auto& [edit, text] : edits_)
            if (edit->text() != text) edit->setText(text);
        for (const auto& [label, text] : labels_)
            if (label->text() != text) label->setText(text);
        for (const auto& [item, text] : cells_)
            if (item->text() != text) item->setText(text);
    }

private:
    std::vector<std::pair<QLineEdit*, QString>> edits_;
    std::vector<std::pair<QLabel*, QString>> labels_;
    std::vector<std::pair<QTableWidgetItem*, QString>> cells_;
};

bool isWindowed(Kind kind) { return kind != Kind::Label && kind != Kind::Picture; }

// The palette roles of a kind's text and of the background it is drawn on:
// labels stand on the window, edit fields and text boxes on their own base.
// Other kinds take no own colours from their table row.
struct ColorRoles {
    QPalette::ColorRole text, background;
};
std::optional<ColorRoles> colorRoles(Kind kind) {
    switch (kind) {
        case Kind::Label: return ColorRoles{QPalette::WindowText, QPalette::Window};
        case Kind::Edit:
        case Kind::TextBox: return ColorRoles{QPalette::Text, QPalette::Base};
        default: return std::nullopt;
    }
}

// A control's own colours, kept readable: an own text colour against the
// background it is drawn on, the theme's text colour against an own background.
// The own text colours of the tables belong to large titles, for which a
// contrast of 3 reads well; other text asks for 4.5.
void applyColors(QWidget* widget, const Settings& settings, ColorRoles roles) {
    if (!settings.color && !settings.background) return;
    const double minimum = settings.color ? 3.0 : 4.5;
    QPalette palette = QApplication::palette(widget);
    const QColor background = settings.background ? QColor::fromRgb(*settings.background) : palette.color(roles.background);
    const QColor text = settings.color ? QColor::fromRgb(*settings.color) : palette.color(roles.text);
    palette.setColor(roles.background, background);
    palette.setColor(roles.text, ReadableOn(text, background, minimum));
    widget->setPalette(palette);
}

// The fixed cells of a grid: their own background, the theme's text kept readable on it.
void colorFixedCells(StringGrid* grid, const GridLayout& layout) {
    const QColor background = QColor::fromRgb(layout.fixedColor);
    const QColor text = ReadableOn(QApplication::palette(grid).color(QPalette::Text), background);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (r < layout.fixedRows || c < layout.fixedColumns) {
                grid->item(r, c)->setBackground(background);
                grid->item(r, c)->setForeground(text);
            }
}

// The colours a control's table row gives it, worked out against the
// current palette: at creation and again when the theme changes.
void applyOwnColors(QWidget* widget, const Control& control) {
    if (control.kind == Kind::StringGrid)
        colorFixedCells(static_cast<StringGrid*>(widget), control.settings.grid);
    else if (const std::optional<ColorRoles> roles = colorRoles(control.kind))
        applyColors(widget, control.settings, *roles);
}

// One maker per control kind: the widget with what its kind takes from the
// table row. Place, font, colours and focus are set alike for all kinds.

QWidget* makeLabel(Form& form, const Control& control) {
    const QString text = ToQString(control.text);
    QLabel* label = control.settings.selectable ? new SelectableLabel(text, &form) : new QLabel(text, &form);
    label->setAutoFillBackground(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* makeEdit(Form& form, const Control& control) {
    auto* edit = new QLineEdit(ToQString(control.text), &form);
    edit->setReadOnly(control.settings.readOnly);
    edit->setCursorPosition(0);
    return edit;
}

QWidget* makeButton(Form& form, const Control& control) {
    auto* button = new PushButton(ToQString(control.text), &form);
    if (control.onClick)
        QObject::connect(button, &QPushButton::clicked, &form, [&form, handler = control.onClick] { form.Dispatch(handler); });
    return button;
}

QWidget* makeCloseButton(Form& form, const Control& control) {
    auto* button = new CloseButton(ToQString(control.text), &form);
    QObject::connect(button, &QPushButton::clicked, &form, &QWidget::close);
    return button;
}

QWidget* makeTextBox(Form& form, const Control& control) {
    auto* box = new TextBox(&form);
    QStringList lines;
    for (const std::string& line : control.settings.lines) lines << ToQString(line);
    box->setPlainText(lines.join(u'\n'));
    return box;
}

QWidget* makeStringGrid(Form& form, const Control& control) {
    const GridLayout& layout = control.settings.grid;
    const int columns = static_cast<int>(layout.columnWidths.size());
    const int rows = static_cast<int>(layout.rowHeights.size());
    auto* grid = new StringGrid(columns, rows, &form);
    for (int c = 0; c < columns; ++c) grid->setColumnWidth(c, layout.columnWidths[static_cast<size_t>(c)]);
    for (int r = 0; r < rows; ++r) grid->setRowHeight(r, layout.rowHeights[static_cast<size_t>(r)]);
    return grid;
}

// The picture is decoded and scaled for the screen's pixels, so that a
// scaled screen shows it sharp; without a decoder the box stays empty.
QPixmap pictureFor(const Picture& shown, QSize box) {
    const qreal ratio = qApp->devicePixelRatio();
    const QSize pixels = (QSizeF(box) * ratio).toSize();
    QImage picture = shown.decode ? shown.decode(shown.data, pixels) : QImage();
    if (picture.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(std::move(picture));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QWidget* makePicture(Form& form, const Control& control) {
    auto* picture = new PictureBox(&form);
    picture->setScaledContents(true);
    const QPixmap pixmap = pictureFor(control.settings.picture, QSize(control.width, control.height));
    if (!pixmap.isNull()) picture->setPixmap(pixmap);
    return picture;
}

QWidget* make(Form& form, const Control& control) {
    switch (control.kind) {
        case Kind::Label: return makeLabel(form, control);
        case Kind::Edit: return makeEdit(form, control);
        case Kind::Button: return makeButton(form, control);
        case Kind::CloseButton: return makeCloseButton(form, control);
        case Kind::TextBox: return makeTextBox(form, control);
        case Kind::StringGrid: return makeStringGrid(form, control);
        case Kind::Picture: return makePicture(form, control);
    }
    throw std::logic_error("no maker for the kind of control " + control.name);
}

// How far a control may reach into an edit field and still stand on its
// left. The tables place touching fields so that their frames share a
// border line (fields 41 px wide at steps of 40 px overlap by one pixel,
// and one more is allowed for); such a neighbour is what stands beside the
// field, so the label before the whole row names only the row's first field.
constexpr int kSharedBorder = 2;

}  // namespace

Form::ScopedErrorReporter::ScopedErrorReporter(ErrorReporter reporter)
    : previous_(std::exchange(errorReporter(), std::move(reporter))) {}

Form::ScopedErrorReporter::~ScopedErrorReporter() { errorReporter() = std::move(previous_); }

Form::Form(const Window& window) : window_(window) {
    const DefaultFontScope controlsFont(WindowFont());
    InstallAccessibility();
    setObjectName(ToQString(window_.name));
    // The window class names the window's kind for the window manager
    // (WM_WINDOW_ROLE under X11), which may remember its place by it.
    setWindowRole(ToQString(window_.className));
    setWindowTitle(ToQString(window_.caption));
    setFont(WindowFont());
    setAutoFillBackground(true);
    resize(window_.width - FrameWidth, window_.height - FrameHeight);
    move(window_.left, window_.top);

    std::vector<QWidget*> flat;      // picture and labels, in creation order
    std::vector<QWidget*> windowed;  // everything focusable, in creation order
    std::vector<std::pair<int, QWidget*>> tabbed;
    for (const Control& control : window_.controls) {
        QWidget* widget = build(control);
        widget->setObjectName(ToQString(control.name));
        widget->setGeometry(control.left, control.top, control.width, control.height);
        controls_.emplace(control.name, widget);
        (isWindowed(control.kind) ? windowed : flat).push_back(widget);
        if (isWindowed(control.kind) && control.tab != NoTab) tabbed.emplace_back(control.tab, widget);
    }
    // Drawn texts cover the picture and the labels; the windowed controls cover them.
    surface_ = new WindowSurface(this);
    surface_->setGeometry(rect());
    for (QWidget* widget : flat) widget->raise();
    surface_->raise();
    for (QWidget* widget : windowed) widget->raise();

    nameForScreenReaders();

    std::stable_sort(tabbed.begin(), tabbed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tab, widget] : tabbed) tabOrder_.push_back(widget);
    for (size_t i = 1; i < tabOrder_.size(); ++i) setTabOrder(tabOrder_[i - 1], tabOrder_[i]);

    // Ctrl+C anywhere in the window; edit fields, the text box and the grid
    // take it for their own copy first.
    if (window_.copyFormat) {
        auto* copy = new QAction(this);
        copy->setShortcuts(QKeySequence::Copy);
        copy->setShortcutContext(Qt::WindowShortcut);
        connect(copy, &QAction::triggered, this, &Form::CopyDrawn);
        addAction(copy);
    }
}

QWidget* Form::build(const Control& control) {
    QWidget* widget = make(*this, control);
    applyOwnColors(widget, control);
    if (control.settings.font) widget->setFont(ResolveFont(*control.settings.font));
    // A label's text fits the width its row gives it.
    if (control.kind == Kind::Label) widget->setFont(FitToWidth(widget->font(), ToQString(control.text), control.width));
    // A label whose text can be selected takes the focus from a click, for
    // the keys that select and copy; the tab key passes it by.
    const bool selectable = control.kind == Kind::Label && control.settings.selectable;
    widget->setFocusPolicy(isWindowed(control.kind) && control.tab != NoTab ? Qt::StrongFocus
                           : selectable                                     ? Qt::ClickFocus
                                                                            : Qt::NoFocus);
    return widget;
}

// An edit field is named by the label right beside it on its left (no other
// control between them), its colon dropped; a control without one by the
// description of its table row. Buttons are named by their captions.
void Form::nameForScreenReaders() {
    auto overlapsRow = [](const Control& a, const Control& b) {
        return a.top < b.top + b.height && b.top < a.top + a.height;
    };
    for (const Control& control : window_.controls) {
        QWidget* widget = controls_.at(control.name);
        if (!control.settings.description.empty()) {
            widget->setAccessibleName(ToQString(control.settings.description));
            continue;
        }
        if (control.kind != Kind::Edit) continue;
        const Control* nearest = nullptr;
        for (const Control& other : window_.controls) {
            if (&other == &control || other.kind == Kind::Picture || !overlapsRow(other, control)) continue;
            if (other.left + other.width > control.left + kSharedBorder) continue;  // not to its left
            if (!nearest || other.left > nearest->left) nearest = &other;
        }
        if (nearest && nearest->kind == Kind::Label) {
            QString name = ToQString(nearest->text).trimmed();
            while (name.endsWith(u':')) name = name.chopped(1).trimmed();
            widget->setAccessibleName(name);
            qobject_cast<QLabel*>(controls_.at(nearest->name))->setBuddy(widget);
        }
    }
}

void Form::Create() {
    if (created_) return;
    created_ = true;
    if (window_.onCreate) window_.onCreate(*this);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!focused_ && !tabOrder_.empty()) {
        focused_ = true;
        tabOrder_.front()->setFocus(Qt::OtherFocusReason);
    }
}

// A desktop theme switched while the window is open: the controls' own
// colours are worked out again against the new palette.
void Form::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ApplicationPaletteChange) return;
    for (const Control& control : window_.controls) applyOwnColors(controls_.at(control.name), control);
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (surface_) surface_->setGeometry(rect());
}

void Form::PutText(int x, int y, std::string_view text) { surface_->PutText(x, y, ToQString(text)); }

QString Form::DrawnAsText() const {
    if (!window_.copyFormat) return {};
    const std::vector<DrawnText> texts = surface_->drawn();
    if (texts.empty()) return {};
    std::vector<copytext::TextAt> drawn;
    drawn.reserve(texts.size());
    for (const DrawnText& text : texts) drawn.push_back({text.position.x(), text.position.y(), FromQString(text.text)});
    return ToQString(window_.copyFormat(drawn));
}

void Form::CopyDrawn() { CopyToClipboard(DrawnAsText()); }

// A right click on the window, or the context-menu key where the focused
// control has no menu of its own.
void Form::contextMenuEvent(QContextMenuEvent* event) {
    if (!window_.copyFormat) {
        QWidget::contextMenuEvent(event);
        return;
    }
    OpenCopyMenu(this, event->globalPos(), event->reason() == QContextMenuEvent::Keyboard, [this] { return DrawnAsText(); });
    event->accept();
}

// The context-menu key and Shift+F10, where the focused control does not
// take them, open its context menu, or the window's where it has none, on
// every platform (X11's own for the context-menu key then finds a menu
// open and goes to it).
void Form::keyPressEvent(QKeyEvent* event) {
    const bool menuKey = (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (!menuKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    QWidget* target = focusWidget() ? focusWidget() : this;
    const QRect cursor = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = cursor.isValid() ? cursor.center() : target->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), event->modifiers());
    QApplication::sendEvent(target, &menu);
    event->accept();
}

void Form::RefreshWindow() {
    surface_->Clear();
    if (isVisible()) repaint();
}

QWidget* Form::control(const std::string& name) const {
    const auto found = controls_.find(name);
    if (found == controls_.end()) throw std::logic_error("no control named " + name);
    return found->second;
}

Edit Form::edit(const std::string& name) const { return Edit(qobject_cast<QLineEdit*>(control(name))); }
Label Form::label(const std::string& name) const { return Label(qobject_cast<QLabel*>(control(name))); }
Grid Form::grid(const std::string& name) const { return Grid(qobject_cast<StringGrid*>(control(name))); }
QPushButton* Form::button(const std::string& name) const { return qobject_cast<QPushButton*>(control(name)); }

void Form::Dispatch(const Handler& handler) {
    if (click_) return;
    std::optional<std::string> failure;
    bool closing = false;
    {
        const ControlTexts before(controls_);
        surface_->Keep();
        ClickProgress click(this);
        click_ = &click;
        try {
            handler(*this);
        } catch (const progress::Cancelled&) {
            if (!click.closing()) {
                before.restore();
                surface_->Restore();
            }
        } catch (const std::exception& error) {
            // ConversionError, ArithmeticError and a handler's Refusal, or
            // a fault of the program: none is let into the event loop.
            failure = failureMessage(error);
        }
        closing = click.closing();
        click_ = nullptr;
        surface_->Forget();
    }  // the progress dialog is gone before the report shows
    if (failure && !closing) report(*failure);
}

progress::Progress& Form::Fortschritt() { return click_ ? click_->progress() : progress::Unwatched(); }

void Form::closeEvent(QCloseEvent* event) {
    if (click_) click_->Close();
    QWidget::closeEvent(event);
}

void Form::report(std::string_view message) {
    const QString text = ErrorText(message);
    if (errorReporter())
        errorReporter()(*this, text);
    else
        ErrorBox(this, text);
}

}  // namespace frame
