#include "chatting/presentation/widgets/bottom_sheet/pasted_url_image.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "chatting/presentation/widgets/temp_files.h"
#include "foundation/async/spawn.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/net/http_error.h"
#include "foundation/net/media_client.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/presentation/widgets/images/image_viewer_opener.h"
#include "user_interface/presentation/widgets/images/my_network_image.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/toast.h"

namespace chatting {

using namespace Qt::StringLiterals;

namespace {

QImage decodeChecked(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize s = reader.size();
    if (!s.isValid() || qint64(s.width()) * s.height() > PastedUrlImage::maxPixels) return {};
    return reader.read();
}

}  // namespace

PastedUrlImage::PastedUrlImage(QString url, user_interface::Scale scale, OnSend onSend,
                               QWidget* parent)
    : QWidget(parent), _url(std::move(url)), _scale(std::move(scale)), _onSend(std::move(onSend)) {
    const auto& s = ModuleLocalization::of(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, int(_scale.sy(300)) + 24, 16, 16);
    col->setSpacing(8);
    user_interface::BoxButton::Params send;
    send.label = s.send;
    send.scale = _scale;
    send.onTap = [this] {
        if (!_isSending) foundation::spawn(this->send());
    };
    _sendButton = new user_interface::BoxButton(send, this);
    user_interface::BoxButton::Params edit;
    edit.label = s.edit;
    edit.scale = _scale;
    edit.borderColor = QColor::fromRgba(user_interface::colors::brand);
    edit.onTap = [this] {
        if (!_isEditing) foundation::spawn(this->edit());
    };
    _editButton = new user_interface::BoxButton(edit, this);
    col->addWidget(_sendButton);
    col->addWidget(_editButton);
    setMinimumHeight(int(_scale.sy(300)) + 140);
    // While the picture loads, the frame shimmers.
    _shimmer = new user_interface::ShimmerImageCard(_scale.sy, {}, {}, this);
    _heroTag = u"pasted_url_image_"_s + QString::number(QDateTime::currentMSecsSinceEpoch()) +
               u"_"_s + QString::number(quintptr(this), 16);
    setCursor(Qt::PointingHandCursor);
}

QWidget* PastedUrlImage::shimmer() const { return _shimmer; }

void PastedUrlImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_shimmer) _shimmer->setGeometry(_frame().toRect());
}

void PastedUrlImage::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && _frame().contains(event->position())) viewImage();
}

void PastedUrlImage::viewImage() {
    if (_image.isNull()) return;
    user_interface::ImageViewArgs args;
    const QRectF frame = _frame();
    args.width = frame.width();
    args.height = frame.height();
    args.heroTag = _heroTag;
    if (_editedBytes) {
        args.data = *_editedBytes;
        args.type = user_interface::ImageViewType::data;
    } else {
        args.url = _url;
        args.type = user_interface::ImageViewType::network;
    }
    user_interface::ImageViewerOpener::viewImage(this, args);
}

void PastedUrlImage::_setSending(bool sending) {
    _isSending = sending;
    _sendButton->setLoading(sending);
}

void PastedUrlImage::_setEditing(bool editing) {
    _isEditing = editing;
    _editButton->setLoading(editing);
}

QCoro::Task<std::optional<QByteArray>> PastedUrlImage::fetchImage(QString url) {
    foundation::net::HttpResponse got;
    try {
        auto client = foundation::net::MediaClient::shared();
        got = co_await client->getFirst(QUrl(url), maxBytes);
    } catch (const foundation::net::HttpError&) {
        co_return std::nullopt;
    }
    if (got.truncated || got.status != 200 || got.body.isEmpty()) co_return std::nullopt;
    if (decodeChecked(got.body).isNull()) co_return std::nullopt;
    co_return got.body;
}

QCoro::Task<> PastedUrlImage::load() {
    QPointer<PastedUrlImage> self = this;
    const auto bytes = co_await fetchImage(_url);
    if (!self) co_return;
    QImage img = bytes ? decodeChecked(*bytes) : QImage();
    if (img.isNull()) {
        Q_EMIT failedToLoad();
        foundation::Navigator::closeRouteOf(this);
        co_return;
    }
    if (!_editedBytes) _image = img;
    if (_shimmer) _shimmer->hide();
    update();
}

QCoro::Task<> PastedUrlImage::send() {
    QPointer<PastedUrlImage> self = this;
    _setSending(true);
    std::optional<QByteArray> bytes = _editedBytes;
    if (!bytes) bytes = co_await fetchImage(_url);
    if (!self) co_return;
    QString file;
    if (bytes) file = ChatTempFiles::write(u"pasted_url_image_"_s, u".png"_s, *bytes);
    _setSending(false);
    if (file.isEmpty()) {
        user_interface::MyToast::show(ModuleLocalization::of(this).cannotSendTheImage,
                                      user_interface::MyToastType::fail);
        co_return;
    }
    if (_onSend) _onSend(file);
    Q_EMIT sent();
    foundation::Navigator::closeRouteOf(this, true);
}

QCoro::Task<> PastedUrlImage::edit() {
    QPointer<PastedUrlImage> self = this;
    std::optional<QByteArray> bytes = _editedBytes;
    if (!bytes) {
        _setEditing(true);
        bytes = co_await fetchImage(_url);
        if (!self) co_return;
        _setEditing(false);
    }
    if (!bytes) co_return;
    const auto edited = co_await user_interface::ImageEditorPage::edit(this, *bytes);
    if (!self || !edited) co_return;
    const QImage img = decodeChecked(*edited);
    if (img.isNull()) co_return;
    _editedBytes = edited;
    _image = img;
    update();
}

QRectF PastedUrlImage::_frame() const { return QRectF(16, 16, width() - 32, _scale.sy(300)); }

void PastedUrlImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRectF f = _frame();
    QPainterPath clip;
    clip.addRoundedRect(f, 12, 12);
    p.setClipPath(clip);
    if (_image.isNull()) return;  // the shimmer shows in the frame
    const QSizeF s = QSizeF(_image.size()).scaled(f.size(), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRectF(f.center().x() - s.width() / 2, f.center().y() - s.height() / 2, s.width(),
                       s.height()),
                _image);
}

void PastedUrlImage::show(QWidget* context, const QString& url, const user_interface::Scale& scale,
                          OnSend onSend, std::function<void()> onDismiss) {
    user_interface::MyBottomSheet::dismissKeyboard(context);
    auto* sheet = new PastedUrlImage(url, scale, std::move(onSend));
    foundation::Navigator* nav = foundation::Navigator::of(context);
    if (!nav) {
        delete sheet;
        if (onDismiss) onDismiss();
        return;
    }
    foundation::ModalOptions options;
    options.barrierColor = QColor::fromRgba(user_interface::colors::black51);
    options.placement = foundation::PanelPlacement::bottom;
    options.draggable = true;
    auto* route = new foundation::ModalRoute(sheet, options, {});
    nav->push(route, [onDismiss](const QVariant& result) {
        if (!result.toBool() && onDismiss) onDismiss();
    });
    foundation::spawn(sheet->load());
}

}  // namespace chatting

#include "moc_pasted_url_image.cpp"
