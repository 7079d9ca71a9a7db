/*
 * Helpers for input views: one runs a callback on a chosen event, one builds a field title, and
 * one tells whether a view's strings are Vietnamese.
 */
#include "user_interface/presentation/widgets/text_fields/input_kit.h"

#include <QLabel>
#include <QWidget>

#include "user_interface/presentation/localization/user_interface_strings.h"

namespace user_interface {
namespace {

// Watches one object for one event type. As a child of its target it is deleted together with it,
// so nobody has to keep or free it.
class EventHook : public QObject {
  public:
    EventHook(QObject* target, QEvent::Type type, std::function<void()> fn)
        : QObject(target), _type(type), _fn(std::move(fn)) {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == _type && _fn) _fn();
        // Never consumes the event: the callback runs first, and the target then handles the event
        // as usual.
        return false;
    }

  private:
    QEvent::Type _type;
    std::function<void()> _fn;
};

}  // namespace

void onEvent(QObject* target, QEvent::Type type, std::function<void()> fn) {
    if (target) new EventHook(target, type, std::move(fn));
}

QLabel* fieldLabel(QWidget* parent, const QString& text, const QColor& color, bool marked,
                   double fontPx) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("label"));
    label->setTextFormat(Qt::RichText);
    label->setFont(interFont(fontPx, 600));
    // Built from escaped text: a label never carries markup of its own.
    QString html = QStringLiteral("<span style=\"color:%1\">%2</span>")
                       .arg(color.name(), text.toHtmlEscaped());
    if (marked) html += QStringLiteral("<span style=\"color:red\"> *</span>");
    label->setText(html);
    return label;
}

bool kitIsVietnamese(const QWidget* view) { return ModuleLocalization::of(view).isVietnamese(); }

}  // namespace user_interface
