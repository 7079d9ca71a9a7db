#pragma once

// The seam to the video decoding library (ffmpeg, ~160 shared libraries): its
// implementation lives in a module of its own (media_module/), mapped with the
// first video still or length asked for, so a start that shows no video maps
// none of it. Pure virtual and header-only. Both operations are reentrant and
// may run on any thread; the caller has already checked the source it hands in
// (see VideoThumbnailer).

#include <QByteArray>
#include <QtPlugin>
#include <optional>

namespace chatting {

class VideoStills {
  public:
    virtual ~VideoStills() = default;

    // The picture of the frame at `seek` ("hh:mm:ss") of `source` (a local file
    // name or an http(s) address), JPEG or PNG, within maxWidth x maxHeight
    // (0: free), `quality` 0 to 10; nothing when it cannot be made.
    virtual std::optional<QByteArray> still(const QByteArray& source, bool png, int maxWidth,
                                            int maxHeight, const QByteArray& seek, int quality) = 0;
    // The length in milliseconds of the video in the local file `file`, read
    // from its container through the file protocol only; nothing when it is not
    // a video or cannot be read within `timeoutMs`.
    virtual std::optional<qint64> duration(const QByteArray& file, int timeoutMs) = 0;
};

// The module, loaded on the first call (from any thread); null when it is not
// installed or does not load.
VideoStills* videoStills();

}  // namespace chatting

#define PelmVideoStills_iid "vn.pelm.desktop.VideoStills/1"
Q_DECLARE_INTERFACE(chatting::VideoStills, PelmVideoStills_iid)
