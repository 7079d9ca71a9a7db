#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace menu {

// The pictures of a CSV file whose rows each hold one picture in base64 in their
// first cell. What the preview shows is exactly what is saved: both go through
// decodeImage.
struct Base64Images {
    // Largest CSV file read, and largest picture kept.
    static constexpr qint64 kMaxFileBytes = 64ll * 1024 * 1024;
    static constexpr qint64 kMaxImageBytes = 16ll * 1024 * 1024;
    static constexpr int kMaxImageSide = 12000;

    // The first cell of every row. Cells are separated by ",", may be enclosed in
    // double quotes ("" inside stands for one), rows end with LF or CR LF; a final
    // line break adds no row. Nothing when the text is not UTF-8.
    static std::optional<QStringList> firstCells(const QByteArray& csv);

    struct Image {
        QByteArray bytes;
        QByteArray format;  // "png", "jpeg", ...
    };
    // The picture of a cell: a "data:image/...;base64," prefix, quotes and white
    // space are dropped, the rest must be strict base64 of a picture the image
    // reader knows, of a bounded size. Nothing otherwise.
    static std::optional<Image> decodeImage(const QString& cell);

    // Writes `image` into `directory` under a new name ("pelm_base64_<time>_<n>.<ext>"),
    // never over an existing file; the path written, or nothing on failure.
    static std::optional<QString> save(const Image& image, const QString& directory);

    // Where saved pictures go: the user's pictures folder, "PELM" inside it.
    static QString picturesDirectory();
};

}  // namespace menu
