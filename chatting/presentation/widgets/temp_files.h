#pragma once

#include <QByteArray>
#include <QString>

namespace chatting {

// The temporary files of the chat views (pasted and edited pictures, partial videos). They
// live in one private folder (mode 0700) made on first use under the system's temporary
// directory; every file gets an unpredictable name after its prefix and is created
// exclusively. The folder and what is left in it are removed when the application exits.
class ChatTempFiles {
  public:
    // The private folder; empty when it cannot be made.
    static QString folder();
    // Writes `bytes` to a new file "<prefix><millis>_<random><extension>"; yields its path,
    // or an empty text on failure.
    static QString write(const QString& prefix, const QString& extension, const QByteArray& bytes);
    // Copies a file into the folder under a fresh name keeping its extension.
    static QString copy(const QString& source, const QString& prefix);
    // Removes a file of the folder once it is no longer used (others are left alone).
    static void release(const QString& path);
    static bool owns(const QString& path);
};

}  // namespace chatting
