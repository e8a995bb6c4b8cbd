/*
 * Maps a wallet descriptor to a finished card face, so the view needs no rule of its own about
 * status or side. Each builder fills a fresh value from its arguments alone, so a changed status
 * shows only once a new face is built. State text, glyph and colours are each chosen by their own
 * switch or test on the status; a new status has to be considered in every one of them.
 */
#include "features/chat/widgets/message_bubble/wallet_card_face.h"

namespace lanmere {

namespace {

constexpr QRgb kGreyTop = 0xFFBEBEBE;
constexpr QRgb kGreyBottom = 0xFF9E9E9E;

QString redPacketState(const RedPacketInfo &info)
{
    // A claim wins over the status: a packet both claimed and Expired reads 已领取, while ofRedPacket
    // still paints it grey.
    if (info.isClaimed)
        return QStringLiteral("已领取");
    switch (info.status) {
    case RedPacketStatus::Active:
        return QStringLiteral("领取红包");
    case RedPacketStatus::Finished:
        return QStringLiteral("已领完");
    case RedPacketStatus::Expired:
        return QStringLiteral("已过期");
    }
    // Reached only by a value outside the listed ones. With no default label, a compiler can warn
    // about a status left out.
    return {};
}

QString transferState(TransferStatus status, bool isMine)
{
    switch (status) {
    case TransferStatus::Pending:
        return isMine ? QStringLiteral("待对方收款") : QStringLiteral("请收款");
    case TransferStatus::Accepted:
        return isMine ? QStringLiteral("已被收款") : QStringLiteral("已收款");
    case TransferStatus::Rejected:
        return QStringLiteral("已退还");
    case TransferStatus::Expired:
        return isMine ? QStringLiteral("已过期退还") : QStringLiteral("已过期");
    }
    return {};
}

QString transferGlyph(TransferStatus status)
{
    switch (status) {
    case TransferStatus::Accepted:
        return QStringLiteral("check_circle_outline");
    case TransferStatus::Rejected:
        return QStringLiteral("cancel");
    case TransferStatus::Pending:
    case TransferStatus::Expired:
        // Both fall through to the clock icon, so an expired transfer differs from a pending one
        // by text and colour, not by glyph.
        break;
    }
    return QStringLiteral("schedule");
}

} // namespace

WalletCardFace WalletCardFace::ofRedPacket(const RedPacketInfo &info)
{
    WalletCardFace face;
    face.isRedPacket = true;
    face.picture = QUrl(QStringLiteral("qrc:/app/assets/stickers/hongbao.png"));
    face.fallbackGlyph = QStringLiteral("card_giftcard");
    face.title = info.message;
    face.stateText = redPacketState(info);
    face.footerLabel = QStringLiteral("红包");
    // The amount is optional even on a claimed packet, and reading it while absent would be
    // undefined; the detail then stays empty.
    if (info.isClaimed && info.claimedAmount)
        face.footerDetail = u'¥' + info.claimedAmount->toText();
    face.expired = info.status == RedPacketStatus::Expired;
    face.topColor = QColor::fromRgba(face.expired ? kGreyTop : 0xFFE84C3D);
    face.bottomColor = QColor::fromRgba(face.expired ? kGreyBottom : 0xFFC0392B);
    // The footer follows a narrower test than the gradient: Finished keeps the red card but
    // already has the grey footer, and only Expired greys all three colours.
    face.footerColor = QColor::fromRgba(info.status == RedPacketStatus::Active ? 0xFFD4433E : 0xFF8E8E8E);
    return face;
}

WalletCardFace WalletCardFace::ofTransfer(const TransferInfo &info, bool isMine)
{
    WalletCardFace face;
    face.isRedPacket = false;
    face.picture = QUrl(QStringLiteral("qrc:/app/assets/stickers/zhuanzhang.png"));
    face.fallbackGlyph = isMine ? QStringLiteral("call_made") : QStringLiteral("call_received");
    face.title = u'¥' + info.amount.toText();
    face.stateText = transferState(info.status, isMine);
    face.footerLabel = QStringLiteral("转账");
    face.footerDetail = info.remark.value_or(QString());
    face.footerGlyph = transferGlyph(info.status);
    face.expired = info.status == TransferStatus::Expired;
    const QColor orange = QColor::fromRgba(0xFFFFA940);
    QColor orangeFaded = orange;
    orangeFaded.setAlphaF(0.85f);
    face.topColor = face.expired ? QColor::fromRgba(kGreyTop) : orange;
    // An expired transfer is one flat grey, unlike an expired red packet; the darker grey goes to
    // its footer instead.
    face.bottomColor = face.expired ? QColor::fromRgba(kGreyTop) : orangeFaded;
    face.footerColor = QColor::fromRgba(face.expired ? kGreyBottom : 0xFFE69330);
    return face;
}

} // namespace lanmere
