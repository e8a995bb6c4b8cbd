#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/state/provider.h"

namespace lanmere {

template<typename T>
class OneShot;

// Where the conversation's attachments come from: several pictures and videos, or several
// files of any kind, as local paths in the order picked; empty when the user cancelled.
class AttachmentPicker : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QObject::QObject;

    virtual QCoro::Task<QStringList> pickMedia() = 0;
    virtual QCoro::Task<QStringList> pickFiles() = 0;
};

// The desktop's open-file dialogs, shown by the conversation's view: a pick asks the view
// for its dialog (dialogRequested) and completes with its answer. The desktop has no photo
// library: pictures and videos come from the file system too. A second pick while a dialog
// is open ends the first with nothing.
class DialogAttachmentPicker : public lanmere::AttachmentPicker // qualified for the QML type registrar
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the attachments' dialog picker")
public:
    enum class Dialog {
        Media,
        Files,
    };
    Q_ENUM(Dialog)

    using AttachmentPicker::AttachmentPicker;
    ~DialogAttachmentPicker() override;

    QCoro::Task<QStringList> pickMedia() override { return pick(Dialog::Media); }
    QCoro::Task<QStringList> pickFiles() override { return pick(Dialog::Files); }

    // The dialog's answer: the chosen files; any URL that is not a local file is left out.
    Q_INVOKABLE void answer(const QList<QUrl> &files);
    Q_INVOKABLE void cancel() { answer({}); }

Q_SIGNALS:
    void dialogRequested(lanmere::DialogAttachmentPicker::Dialog dialog);

private:
    QCoro::Task<QStringList> pick(Dialog dialog);

    std::shared_ptr<OneShot<QStringList>> m_waiting;
};

extern const Provider<AttachmentPicker> attachmentPickerProvider;

} // namespace lanmere
