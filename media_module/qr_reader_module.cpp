// QR codes read with ZXing-C++, loaded with the first picture read for a code
// (user_interface::QrImageDecoder). It links that library and Qt alone.

// Texts come back as UTF-8 std::string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QObject>

#include "user_interface/presentation/widgets/qr/qr_reader.h"

class QrReaderModule : public QObject, public user_interface::QrReader {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PelmQrReader_iid)
    Q_INTERFACES(user_interface::QrReader)

  public:
    QStringList readAll(const QImage& grey) override {
        ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(),
                              ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        hints.setTryHarder(true);
        QStringList texts;
        for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints))
            if (r.isValid()) texts << QString::fromStdString(r.text());
        return texts;
    }
};

#include "qr_reader_module.moc"
