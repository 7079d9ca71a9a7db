#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace user_interface {

// A modal sheet raised from the bottom of the window that holds `context`: a barrier
// over the window and a panel holding the content. Closing is targeted: close() shuts
// this sheet only, and a second close() does nothing.
class SheetOverlay : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QColor barrier = QColor(0, 0, 0, 51);  // black at 20 %
        bool barrierDismissible = true;
        double maxHeightFactor = 1.0;  // of the window's height
        bool fullHeight = false;        // the panel takes the whole allowed height
    };

    static SheetOverlay* open(QWidget* context, QWidget* content, Options options);
    static SheetOverlay* open(QWidget* context, QWidget* content) {
        return open(context, content, Options{});
    }
    // The sheet that holds `view`, if any.
    static SheetOverlay* of(const QWidget* view);
    // The sheets open over the window of `context`, bottom first.
    static QList<SheetOverlay*> openSheets(const QWidget* context);

    QWidget* content() const { return _content; }
    bool isClosing() const { return _closing; }

public Q_SLOTS:
    void closeSheet();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    SheetOverlay(QWidget* host, QWidget* content, Options options);
    void _place();

    Options _options;
    QPointer<QWidget> _content;
    bool _closing = false;
};

}  // namespace user_interface
