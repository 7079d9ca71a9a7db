#include "user_interface/presentation/widgets/images/image_viewer_opener.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "user_interface/presentation/screens/image_view.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/close_page.h"

namespace user_interface {

namespace {
ImageViewerOpener::Opener& opener() {
    static ImageViewerOpener::Opener o;
    return o;
}

// The sheet of the single-picture viewer: a black barrier over the whole
// window holding ImageView; it follows the window's size and closes with the
// viewer's close button or Esc.
class ImageSheet : public QWidget {
  public:
    ImageSheet(QWidget* window, const ImageViewArgs& args) : QWidget(window) {
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("background: black;"));
        _view = new ImageView(args, {}, this);
        connect(_view, &ImageView::closeRequested, this, &QObject::deleteLater);
        window->installEventFilter(this);
        setGeometry(window->rect());
        _view->setGeometry(rect());
        show();
        raise();
        _view->setFocus();
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent() && e->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            _view->setGeometry(rect());
        }
        return false;
    }

  private:
    ImageView* _view;
};
}  // namespace

void ImageViewerOpener::viewImage(QWidget* context, const ImageViewArgs& args) {
    if (opener()) {
        opener()(context, args);
        return;
    }
    // The kit's image-view sheet over the main navigator; a window without one
    // gets a plain black layer.
    const bool opened = MyBottomSheet::viewImage([args](QWidget* parent) {
                            auto* view = new ImageView(args, {}, parent);
                            QObject::connect(view, &ImageView::closeRequested, view,
                                             [view] { closeOwnRoute(view); });
                            return view;
                        }) != nullptr;
    if (opened || !context || !context->window()) return;
    new ImageSheet(context->window(), args);
}

void ImageViewerOpener::setOpener(Opener o) { opener() = std::move(o); }

}  // namespace user_interface
