/*
 * Turns the bytes of a CSV file into picture files in separate steps: firstCells cuts the text
 * into cells, decodeImage turns one cell into checked picture bytes with their format, and save
 * writes those bytes to disk. Nothing is kept between calls. These three report failure as an
 * empty optional, so a caller can drop one bad cell and go on with the rest.
 */
#include "menu/utils/base64_images.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>
#include <QStringDecoder>

namespace menu {

std::optional<QStringList> Base64Images::firstCells(const QByteArray& csv) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs during this conversion to QString, so hasError() has to come after it; a
    // stateless decoder also reports a sequence cut off at the end.
    const QString text = decoder.decode(csv);
    if (decoder.hasError()) return std::nullopt;
    QStringList cells;
    QString cell;
    bool quoted = false;
    bool firstOfRow = true;  // still in the first cell of the row
    // Tells a blank line, which adds nothing, from a row whose first cell is empty: "a", a blank
    // line, then ",b" gives "a" and "".
    bool rowHasContent = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    if (firstOfRow) cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (firstOfRow) {
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            rowHasContent = true;
        } else if (c == QLatin1Char(',')) {
            firstOfRow = false;
            rowHasContent = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (rowHasContent || !cell.isEmpty()) cells << cell;
            cell.clear();
            firstOfRow = true;
            rowHasContent = false;
        } else {
            if (firstOfRow) cell += c;
            rowHasContent = true;
        }
    }
    // Keeps a last row that has no line break, also when its quote was never closed.
    if (rowHasContent || !cell.isEmpty()) cells << cell;
    return cells;
}

std::optional<Base64Images::Image> Base64Images::decodeImage(const QString& cell) {
    QString text = cell;
    text.remove(QLatin1Char('"'));
    text = text.trimmed();
    if (text.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive)) {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        const QString header = text.left(comma);
        if (comma < 0 || !header.endsWith(QStringLiteral(";base64"), Qt::CaseInsensitive))
            return std::nullopt;
        text = text.mid(comma + 1);
    }
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace()) compact += c;
    // Four characters carry three bytes, so the size is bounded before decoding. Padding can put
    // the estimate up to two bytes too high: 16777216 bytes take 22369624 characters, estimated as
    // 16777218, hence the margin. The exact size is checked after decoding.
    if (compact.isEmpty() || compact.size() / 4 * 3 > kMaxImageBytes + 3) return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(compact.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > kMaxImageBytes)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(decoded.decoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is asked before read(), because a reader whose image is already read may report
    // none.
    const QByteArray format = reader.format();
    if (format.isEmpty() || !reader.canRead()) return std::nullopt;
    // The size is asked before the pixels are decoded, so an oversized picture is turned away
    // early; a size the reader cannot tell is let through.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxImageSide || size.height() > kMaxImageSide))
        return std::nullopt;
    // The pixels serve only as a test; the decoded bytes themselves are returned, so saving does
    // not re-encode the picture.
    if (reader.read().isNull()) return std::nullopt;
    return Image{decoded.decoded, format};
}

std::optional<QString> Base64Images::save(const Image& image, const QString& directory) {
    if (!QDir().mkpath(directory)) return std::nullopt;
    const QString ext =
        image.format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(image.format);
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    for (int n = 0; n < 1000; ++n) {
        const QString path = QDir(directory).filePath(
            QStringLiteral("pelm_base64_%1_%2.%3").arg(stamp).arg(n).arg(ext));
        QFile file(path);
        // NewOnly: an existing file is never opened, so never overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Only a taken name moves on to the next n; another error, such as a missing
            // permission, ends the search at once.
            if (file.exists()) continue;
            return std::nullopt;
        }
        // A short write must not leave a partial picture behind.
        if (file.write(image.bytes) != image.bytes.size()) {
            file.close();
            file.remove();
            return std::nullopt;
        }
        return path;
    }
    return std::nullopt;
}

QString Base64Images::picturesDirectory() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (base.isEmpty()) base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("PELM"));
}

}  // namespace menu
