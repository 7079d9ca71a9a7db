#include "user_interface/presentation/widgets/qr/qr_image_decoder.h"

#include <QCoreApplication>
#include <QImageReader>
#include <mutex>

#include "foundation/launch/lazy_module.h"
#include "foundation/log/categories.h"
#include "user_interface/presentation/widgets/qr/qr_reader.h"

namespace user_interface {

namespace {

// The QR code library's module, loaded with the first picture read (from any thread).
QrReader* qrReader() {
    static std::mutex mutex;
    static foundation::LazyModule module(QStringLiteral("libpelm_qr_reader.so"));
    static QrReader* reader = nullptr;
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (tried) return reader;
    tried = true;
    reader = module.get<QrReader>();
    if (!reader) {
        qCWarning(foundation::lcUserInterface) << "No QR code reader:" << module.errorString();
        return nullptr;
    }
    // Its root object belongs to the application, whichever thread loaded it.
    if (auto* root = dynamic_cast<QObject*>(reader);
        root && QCoreApplication::instance() &&
        root->thread() != QCoreApplication::instance()->thread())
        root->moveToThread(QCoreApplication::instance()->thread());
    return reader;
}

}  // namespace

QStringList QrImageDecoder::decodeAll(const QImage& image) {
    if (image.isNull()) return {};
    QrReader* reader = qrReader();
    if (!reader) return {};
    return reader->readAll(image.convertToFormat(QImage::Format_Grayscale8));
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
