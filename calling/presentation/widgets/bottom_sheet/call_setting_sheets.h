#pragma once

#include <QWidget>

#include "core/presentation/blocs/preloads_bloc.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace foundation {
class ModalRoute;
}

namespace calling {

// The call-setting sheet: do-not-disturb and the way to the forwarding form.
// It edits only what PreloadsBloc holds and sends the changes through it.
class CallSetting : public QWidget {
    Q_OBJECT
  public:
    explicit CallSetting(core::PreloadsBloc& preloads, QWidget* parent = nullptr);
    QCheckBox* dndSwitch() const { return _dnd; }
    QPushButton* forwardingButton() const { return _forwarding; }

  private:
    void _render(const core::PreloadsState& state);
    core::PreloadsBloc& _preloads;
    QCheckBox* _dnd = nullptr;
    QPushButton* _forwarding = nullptr;
};

// The forwarding form: fail-over to GSM and the three forwarding numbers.
class ForwardCall : public QWidget {
    Q_OBJECT
  public:
    explicit ForwardCall(core::PreloadsBloc& preloads, QWidget* parent = nullptr);
    QCheckBox* failOverSwitch() const { return _failOver; }
    QLineEdit* unableField() const { return _unable; }
    QLineEdit* noAnswerField() const { return _noAnswer; }
    QLineEdit* allField() const { return _all; }
    QPushButton* updateButton() const { return _update; }

  private:
    void _update_();
    void _render(const core::PreloadsState& state);
    core::PreloadsBloc& _preloads;
    QCheckBox* _failOver = nullptr;
    QLineEdit* _unable = nullptr;
    QLineEdit* _noAnswer = nullptr;
    QLineEdit* _all = nullptr;
    QPushButton* _update = nullptr;
};

// The calling module's sheet openers.
struct MyCallingBottomSheet {
    static foundation::ModalRoute* showCallSetting(QWidget* context);
    static foundation::ModalRoute* showForwardCall(QWidget* context);
};

}  // namespace calling
