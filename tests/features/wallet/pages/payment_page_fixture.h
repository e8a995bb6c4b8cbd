#pragma once

#include "features/wallet/pages/wallet_page_fixture.h"
#include "features/wallet/pages/wallet_payment_view_model.h"

namespace lanmere::testing {

// A paying page (transfer or red packet) with a wallet of 10.00 unless told otherwise.
struct PaymentPageFixture : WalletPageFixture
{
    PaymentPageFixture() { answerWallet("10"); }

    bool open(const char *page, const QVariantMap &inputs, const char *viewModel)
    {
        if (!WalletPageFixture::open(page, inputs))
            return false;
        model = screen.find<WalletPaymentViewModel>(QString::fromLatin1(viewModel));
        return model != nullptr;
    }

    // Types `keys` on the amount sheet and confirms.
    bool enterAmount(const QString &keys)
    {
        if (!screen.click(QStringLiteral("amountRow")))
            return false;
        screen.settle();
        if (!press("amountKeypad", keys) || !screen.click(QStringLiteral("amountConfirmButton")))
            return false;
        screen.settle();
        return true;
    }

    bool payDialogOpen() const { return model->payDialog()->opened(); }

    // Presses the pay button; with `digits`, types them on the pay sheet and lets the request end.
    bool pay(const char *button, const QString &digits = {})
    {
        if (!screen.click(QString::fromLatin1(button)))
            return false;
        screen.settle();
        if (digits.isEmpty())
            return true;
        if (!payDialogOpen() || !press("payKeypad", digits))
            return false;
        settleReloads();
        return true;
    }

    WalletPaymentViewModel *model = nullptr;
};

} // namespace lanmere::testing
