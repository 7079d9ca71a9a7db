#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace user_interface {

enum class ImageViewType { network, file, data };

// What the full-screen single-picture viewer is opened with.
struct ImageViewArgs {
    QString url;
    QByteArray data;
    ImageViewType type = ImageViewType::network;
    QVariant heroTag;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> borderRadius;
};

// Opens ImageView over the window of `context` (the image-view sheet: black
// barrier, no drag to dismiss). Tests may replace the opener.
class ImageViewerOpener {
  public:
    using Opener = std::function<void(QWidget* context, const ImageViewArgs& args)>;
    static void viewImage(QWidget* context, const ImageViewArgs& args);
    static void setOpener(Opener opener);
};

}  // namespace user_interface
