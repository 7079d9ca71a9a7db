#include "user_interface/presentation/widgets/qr/qr_image_decoder.h"

// Texts come back as UTF-8 std::string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QImageReader>

namespace user_interface {

QStringList QrImageDecoder::decodeAll(const QImage& image) {
    if (image.isNull()) return {};
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                          int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    QStringList texts;
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints))
        if (r.isValid()) texts << QString::fromStdString(r.text());
    return texts;
}

std::optional<QString> QrImageDecoder::decodeFile(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // A picture far larger than any photo is refused rather than decoded.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > 100'000'000LL) return std::nullopt;
    const QImage image = reader.read();
    const QStringList texts = decodeAll(image);
    if (texts.isEmpty()) return std::nullopt;
    return texts.first();
}

}  // namespace user_interface
