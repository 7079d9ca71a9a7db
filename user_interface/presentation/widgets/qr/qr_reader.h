#pragma once

// The seam to the QR code library (ZXing-C++): its implementation lives in a module of
// its own (media_module/), mapped with the first picture read for a code, so a start
// maps none of it. Pure virtual and header-only; reentrant.

#include <QImage>
#include <QStringList>
#include <QtPlugin>

namespace user_interface {

class QrReader {
  public:
    virtual ~QrReader() = default;

    // The texts of every QR code found in `grey` (Format_Grayscale8), in the library's
    // order; empty when none.
    virtual QStringList readAll(const QImage& grey) = 0;
};

}  // namespace user_interface

#define PelmQrReader_iid "vn.pelm.desktop.QrReader/1"
Q_DECLARE_INTERFACE(user_interface::QrReader, PelmQrReader_iid)
