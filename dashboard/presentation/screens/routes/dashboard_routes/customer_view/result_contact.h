#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "dashboard/data/models/contacts/call_action.h"
#include "user_interface/utils/relative_builder.h"

class QGraphicsOpacityEffect;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTemporaryFile;
class QToolButton;
class QVBoxLayout;
class QVariantAnimation;

namespace dashboard {

struct CallActionState;
class ProcessingDialog;

// The call-result form of one contact: a status under one of the call actions, the survey
// answer (not for statuses 4, 5 and 8), a typed or dictated note, a photo (required by
// status 1) and, for status 4, a callback time. Saving sends it, tied to the contact's
// latest saved call for status 0, and closes the page with the campaign id.
class ResultContact : public QWidget {
    Q_OBJECT
  public:
    ResultContact(CallAction callAction, qint64 idCampaignPhonestock, qint64 idCampaign,
                  user_interface::Scale scale = user_interface::Scale::current(),
                  QWidget* parent = nullptr);
    ~ResultContact() override;

    // The form as the agent left it.
    qint64 selectedStatus() const { return _status; }
    qint64 selectedSurvey() const { return _survey; }
    QString note() const;
    QString photoPath() const { return _photo; }
    QString callbackTime() const;  // "HH:mm dd/MM/yyyy", "" for none
    bool surveyShown() const;
    // The chosen status needs a picture (the picture row is marked required).
    bool photoRequired() const { return _status == 1; }
    QLabel* photoRequiredMark() const { return _photoRequired; }
    QLabel* surveyQuestion() const { return _surveyTitle; }
    QLabel* noteHeading() const { return _noteTitle; }

    // The call actions fetched again: the blocks follow them, what the agent entered stays.
    void setCallAction(CallAction callAction);
    // The form's own texts in the current language, what the agent entered kept.
    void retranslate();
    int expandedAction() const { return _expanded; }

    // What the agent does (the widgets call these; tests drive them too).
    void tapActionHeader(int index);
    void tapOption(qint64 idStatus);       // the option's row
    void tapOptionRadio(qint64 idStatus);  // its radio button
    void tapSurvey(qint64 idSurvey);
    void setNote(const QString& note);
    void setCallbackTime(const QDateTime& at);
    QCoro::Task<> attachPhoto(QString path);
    QCoro::Task<> editPhoto();
    void removePhoto();
    QCoro::Task<> save();

    QPushButton* saveButton() const { return _save; }
    QWidget* preview() const { return _previewBox; }
    // How far the preview has grown in: 0 gone, 1 full (also when nothing has run).
    double previewValue() const { return _previewValue; }

    // Whether a result of this form is on its way (the processing dialog is up).
    bool sending() const { return _sending; }

  private:
    void _build();
    void _rebuildActions();
    void _refresh();
    void _chooseSource();
    void _showPreviewAt(double value);
    // Runs the preview from `from` to 1 (to 0 when `backward`), then `then`.
    void _runPreview(double from, std::function<void()> then = {}, bool backward = false);
    void _pickCallbackTime();
    void _submit(std::optional<qint64> idParent);
    // The holder's states while a result of this form is out: the dialog closes when it
    // settles (or the holder was emptied), and the answer is told.
    void _onSubmission(const CallActionState& state);
    void _dropEdited();

    CallAction _callAction;
    qint64 _idCampaignPhonestock;
    qint64 _idCampaign;
    user_interface::Scale _scale;
    qint64 _status = -1;
    qint64 _survey = -1;
    int _expanded = -1;
    QString _photo;
    std::unique_ptr<QTemporaryFile> _edited;  // the copy the editor wrote, if the photo is it
    std::optional<QDateTime> _callback;
    bool _sending = false;
    quint64 _request = 0;  // the holder's number of the result out, 0 when none
    bool _listening = false;
    std::unique_ptr<ProcessingDialog> _dialog;

    QVBoxLayout* _actions = nullptr;
    QWidget* _surveyBox = nullptr;
    QLabel* _surveyTitle = nullptr;
    QLabel* _noteTitle = nullptr;
    QLabel* _photoRequired = nullptr;

    QPlainTextEdit* _note = nullptr;
    QToolButton* _noteButton = nullptr;
    QWidget* _previewBox = nullptr;
    QWidget* _preview = nullptr;
    QLabel* _picture = nullptr;
    QToolButton* _editBadge = nullptr;
    QToolButton* _removeBadge = nullptr;
    QGraphicsOpacityEffect* _previewOpacity = nullptr;
    QVariantAnimation* _previewAnimation = nullptr;
    std::function<void()> _afterPreview;
    double _previewValue = 1.0;
    QPushButton* _save = nullptr;
};

}  // namespace dashboard
