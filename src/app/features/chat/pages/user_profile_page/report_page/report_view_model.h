#pragma once

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/ui/view_model.h"

namespace lanmere {

class ReportService;

// Reporting a user (or any other target) to moderation: one of seven reasons, an optional
// description of at most 500 characters, and "提交". Without a reason nothing is sent. A
// report the server took closes the page and says so on the screen below; a refused one keeps
// the choices for another try. A second "提交" while one is on its way does nothing.
class ReportViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString targetId READ targetId WRITE setTargetId NOTIFY inputsChanged)
    Q_PROPERTY(QString targetType READ targetType WRITE setTargetType NOTIFY inputsChanged)
    // The reasons in order: {id, title, glyph} each.
    Q_PROPERTY(QVariantList reasons READ reasons CONSTANT)
    Q_PROPERTY(QString selectedReason READ selectedReason WRITE setSelectedReason NOTIFY selectionChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    // "n/500".
    Q_PROPERTY(QString counter READ counter NOTIFY descriptionChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
public:
    static constexpr int kDescriptionMaxLength = 500;

    explicit ReportViewModel(QObject *parent = nullptr);
    ~ReportViewModel() override;

    QString targetId() const { return m_targetId; }
    void setTargetId(const QString &targetId);
    QString targetType() const { return m_targetType; }
    void setTargetType(const QString &targetType);
    static QVariantList reasons();
    QString selectedReason() const { return m_selectedReason; }
    void setSelectedReason(const QString &reason);
    QString description() const { return m_description; }
    // Keeps the first 500 characters of what was typed.
    void setDescription(const QString &description);
    QString counter() const;
    bool submitting() const { return m_submitting; }

    Q_INVOKABLE void submit();

Q_SIGNALS:
    void inputsChanged();
    void selectionChanged();
    void descriptionChanged();
    void submittingChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void setSubmitting(bool submitting);

    QString m_targetId;
    QString m_targetType;
    QString m_selectedReason;
    QString m_description;
    bool m_submitting = false;
    std::shared_ptr<ReportService> m_reports;
};

} // namespace lanmere
