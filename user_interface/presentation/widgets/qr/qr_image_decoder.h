#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace user_interface {

// Reads QR codes in pictures with ZXing-C++ (its module is loaded with the first picture).
class QrImageDecoder {
  public:
    // The texts of every QR code found, in ZXing's order; empty when none.
    static QStringList decodeAll(const QImage& image);
    // The first code's text of a picture file; nothing when the file is not a
    // picture or holds no readable code.
    static std::optional<QString> decodeFile(const QString& path);
};

}  // namespace user_interface
