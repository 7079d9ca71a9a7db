#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace user_interface {

// Names and writes the files the viewers save (pictures as PNG, videos as
// MP4). A save never overwrites: when the chosen file exists, the new file
// goes next to it under the suggested name's stem, "_", the milliseconds since
// the epoch and the extension; the target is created exclusively, so a file
// that appears meanwhile is not overwritten either.
class SaveFileNaming {
  public:
    // Suggested name of a picture: for a network address its last "/" segment
    // cut at the first "?"; for a local file its last segment, which unless it
    // ends in ".png" (any case) becomes its part before the first "." and ".png".
    // A name that would be empty becomes "image.png".
    static QString suggestedImageName(const QString& source, bool network);
    // Suggested name of a video: the address's last "/" segment as is; unless it
    // ends in ".mp4" (any case), its part before the first "." followed by ".mp4".
    static QString suggestedVideoName(const QString& address);

    // `chosen` with `extension` (".png") appended unless it already ends in it.
    static QString withExtension(const QString& chosen, const QString& extension);
    // The sibling used when the chosen file exists.
    static QString timestampedSibling(const QString& chosen, const QString& suggested,
                                      const QString& extension, qint64 millis);

    struct Saved {
        QString path;   // where the file was written; empty on failure
        QString error;  // why it failed
        bool ok() const { return !path.isEmpty(); }
    };
    using Clock = std::function<qint64()>;

    // Writes `bytes` at the chosen path (extension added), or at the
    // timestamped sibling when that path is taken.
    static Saved writeNew(const QString& chosen, const QString& suggested, const QString& extension,
                          const QByteArray& bytes, const Clock& clock = {});
    // Moves (or, across file systems, copies) the file at `source` to the
    // chosen path by the same rule; the source is removed after a move.
    static Saved moveNew(const QString& chosen, const QString& suggested, const QString& extension,
                         const QString& source, const Clock& clock = {});

  private:
    static QString _stem(const QString& name, const QString& fallback);
};

}  // namespace user_interface
