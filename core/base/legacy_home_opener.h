#pragma once

class QWidget;

namespace core {

// Opens the dashboard's older home screen on the navigator holding `context`.
// The dashboard registers one in the service locator; while none is registered,
// nothing offers to open it.
class LegacyHomeOpener {
  public:
    virtual ~LegacyHomeOpener() = default;
    virtual void openLegacyHome(QWidget* context) = 0;
};

}  // namespace core
