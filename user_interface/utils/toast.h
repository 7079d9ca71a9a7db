#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace user_interface {

enum class MyToastType { success, fail };
// `short` shows a toast for 4 s; `long` for 8 s with a close button.
enum class MyToastDurationType { Short, Long };

class ToastCard;

// The toast of outcomes: a small white card near the bottom of the main window. Toasts
// show one at a time in the order asked for; they never block the screen beneath.
// `create` binds the utility to a window's navigator (the main one); toasts asked for
// before that wait in the queue.
class MyToast {
  public:
    using IconFactory = std::function<QWidget*(QWidget* parent)>;

    // How long each phase lasts (tests shorten them).
    struct Timings {
        int shortMs = 4000;
        int longMs = 8000;
        int fadeMs = 350;
    };

    // Binds to the navigator holding `context` (or its window); rebinding moves later toasts.
    static MyToast create(QWidget* context);
    static void show(const QString& message, MyToastType type = MyToastType::success,
                     MyToastDurationType durationType = MyToastDurationType::Short,
                     IconFactory icon = {});

    static void setTimings(Timings timings);
    static Timings timings();
    static int durationMs(MyToastDurationType type);

    // The toast on screen (nullptr when none) and the number waiting.
    static ToastCard* current();
    static int pendingCount();
    static QWidget* host();
    // Drops every queued and shown toast and the binding (tests).
    static void reset();
};

// One toast card.
class ToastCard : public QWidget {
    Q_OBJECT

  public:
    ToastCard(const QString& message, MyToastType type, MyToastDurationType durationType,
              const MyToast::IconFactory& icon, QWidget* host);

    QString message() const { return _message; }
    MyToastType type() const { return _type; }
    MyToastDurationType durationType() const { return _durationType; }
    QWidget* closeButton() const { return _close; }
    QWidget* icon() const { return _icon; }
    // Places the card in its band at the bottom of the host.
    void place();

  Q_SIGNALS:
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString _message;
    MyToastType _type;
    MyToastDurationType _durationType;
    QWidget* _close = nullptr;
    QWidget* _icon = nullptr;
    double _radius = 8;
};

}  // namespace user_interface
