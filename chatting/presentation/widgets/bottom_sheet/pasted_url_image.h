#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "user_interface/utils/relative_builder.h"

namespace user_interface {
class BoxButton;
class ShimmerImageCard;
}  // namespace user_interface

namespace chatting {

// The preview of a pasted image address: the picture from the address (a shimmer while it
// loads; a tap opens it full screen), Send (hands the composer a PNG file in the private
// temporary folder) and Edit (the image editor), each showing its spinner while busy. A body
// that is not a picture within the size bound (an HTML error page, a 200 MB file) is never
// taken: the sheet closes, as it does when the picture cannot be loaded at all.
class PastedUrlImage : public QWidget {
    Q_OBJECT
  public:
    static constexpr qint64 maxBytes = 20LL * 1024 * 1024;
    static constexpr qint64 maxPixels = 60LL * 1000 * 1000;

    using OnSend = std::function<void(const QString& file)>;

    PastedUrlImage(QString url, user_interface::Scale scale, OnSend onSend,
                   QWidget* parent = nullptr);

    // Opens the sheet over the navigator of `context`; `onDismiss` runs when it is closed
    // without sending.
    static void show(QWidget* context, const QString& url, const user_interface::Scale& scale,
                     OnSend onSend, std::function<void()> onDismiss);

    // The bytes at an address when they decode as a picture within the bounds.
    static QCoro::Task<std::optional<QByteArray>> fetchImage(QString url);

    bool loaded() const { return !_image.isNull(); }
    bool isSending() const { return _isSending; }
    bool isEditing() const { return _isEditing; }
    const QImage& shownImage() const { return _image; }
    bool edited() const { return _editedBytes.has_value(); }
    user_interface::BoxButton* sendButton() const { return _sendButton; }
    user_interface::BoxButton* editButton() const { return _editButton; }
    QWidget* shimmer() const;
    // The picture full screen, as a tap on it does (nothing before it has loaded).
    void viewImage();

    QCoro::Task<> load();
    QCoro::Task<> send();
    QCoro::Task<> edit();

  Q_SIGNALS:
    void sent();
    void failedToLoad();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    QRectF _frame() const;
    void _setSending(bool sending);
    void _setEditing(bool editing);
    QString _url;
    user_interface::Scale _scale;
    OnSend _onSend;
    QImage _image;
    std::optional<QByteArray> _editedBytes;
    bool _isSending = false;
    bool _isEditing = false;
    user_interface::BoxButton* _sendButton = nullptr;
    user_interface::BoxButton* _editButton = nullptr;
    user_interface::ShimmerImageCard* _shimmer = nullptr;
    QString _heroTag;
};

}  // namespace chatting
