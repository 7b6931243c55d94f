/*
 * Encodes an address as local 8-bit text and passes it to the ShellBinding, which finds the
 * backend and reports a missing one.
 */
#include "links/hand_offs.h"

#include <QByteArray>

namespace links {

int32_t goUrl(ShellBinding& shell, QString destUrl) {
    // The array must outlive the call, which reads the text through constData().
    const QByteArray file = destUrl.toLocal8Bit();
    return shell.execute(0, nullptr, file.constData(), nullptr, nullptr, showNormal);
}

void goMail(ShellBinding& shell, quintptr ownerHandle, const QString& destMail) {
    const QString address = mailtoPrefix + destMail;
    const QByteArray file = address.toLocal8Bit();
    shell.execute(ownerHandle, nullptr, file.constData(), nullptr, nullptr, showNormal);
}

} // namespace links
