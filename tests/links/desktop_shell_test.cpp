// The desktop backend with a stand-in xdg-open on PATH that records the arguments it was given.

#include "links/addresses.h"
#include "links/desktop_shell.h"
#include "links/hand_offs.h"
#include "links/message_box_notifier.h"
#include "links/shell_binding.h"

#include <QApplication>
#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr quintptr windowHandle = 0x5a01;

// PATH holds only a temporary folder; the stand-in opener is written there on request.
class DesktopShellTest : public ::testing::Test {
protected:
    // With PATH leading to an empty folder, nothing installed on the machine can be picked up
    // through it. The old value is kept for TearDown.
    void SetUp() override {
        ASSERT_TRUE(binFolder.isValid());
        ASSERT_TRUE(recordFolder.isValid());
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(binFolder.path()));
    }

    void TearDown() override { qputenv("PATH", savedPath); }

    QString openerPath() const { return binFolder.filePath(QStringLiteral("xdg-open")); }
    QString recordPath() const { return recordFolder.filePath(QStringLiteral("arguments")); }

    // A script that writes its arguments, each ended by a zero byte, and then moves the
    // finished record into place so that a reader never sees half of it.
    void installFakeOpener() {
        const QByteArray record = QFile::encodeName(recordPath());
        // PATH is set anew because the script inherits the test's one, where mv isn't found. The
        // quoted $@ keeps each argument whole, and printf repeats its format for each, so the
        // single argument "a b" is written as those three characters and a zero byte.
        const QByteArray script = "#!/bin/sh\n"
                                  "PATH=/usr/bin:/bin\n"
                                  "printf '%s\\0' \"$@\" > '" +
                                  record + ".part'\n" + "mv '" + record + ".part' '" + record + "'\n";
        QFile file(openerPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(script), script.size());
        // Linux refuses to run a file that is still open for writing, so it's closed before use.
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The arguments of the opener's run, once it has finished; empty if it never ran.
    QByteArrayList recordedArguments() {
        // The opener runs as a process of its own and may still be busy when the hand-off returns,
        // so its record is awaited for up to ten seconds, looking every 10 ms.
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(recordPath()) && !deadline.hasExpired()) {
            QThread::msleep(10);
        }
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QByteArray data = file.readAll();
        file.close();
        // Removed so that the next call waits for the next run and doesn't read this one again.
        file.remove();
        // Without the chop, the record of the single argument "mailto:" would split into that text
        // and an empty second argument.
        if (data.endsWith('\0')) {
            data.chop(1);
        }
        return data.split('\0');
    }

    QTemporaryDir binFolder;
    QTemporaryDir recordFolder;
    QByteArray savedPath;
    // Declared before the binding, whose notifier writes here; members are destroyed in reverse
    // order, so the list outlives the binding.
    std::vector<QString> notes;
    links::ShellBinding binding{links::bindDesktopShell,
                                [this](const QString& message) { notes.push_back(message); }};
};

struct AddressCase {
    std::string name;
    QString address;
};

void PrintTo(const AddressCase& row, std::ostream* out) {
    *out << row.name;
}

class AddressArrives : public DesktopShellTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressArrives, AsExactlyOneUnalteredArgument) {
    installFakeOpener();
    // As with ShellExecute on Windows, a result above 32 means success.
    EXPECT_GT(links::goUrl(binding, GetParam().address), 32);
    EXPECT_EQ(recordedArguments(), QByteArrayList{GetParam().address.toLocal8Bit()});
    EXPECT_TRUE(notes.empty());
}

// The rows cover a trailing blank, characters a command shell would act on, such as $(false), and
// text outside ASCII. A command line put together from text and run by a shell would change or
// split some of them.
INSTANTIATE_TEST_SUITE_P(
    Links, AddressArrives,
    ::testing::Values(AddressCase{"FirstSiteWithTrailingBlank", links::webAddress1},
                      AddressCase{"ThirdSite", links::webAddress3},
                      AddressCase{"CommandShellCharactersAreNotInterpreted",
                                  QStringLiteral("http://a.example/?x=1&y=$(false);`false` 'q' \"d\" *|<>")},
                      AddressCase{"NonAsciiText", QString::fromUtf8("http://perch\u00e9.example/ ")}),
    [](const auto& info) { return info.param.name; });

TEST_F(DesktopShellTest, MailAddressArrivesWithItsPrefix) {
    installFakeOpener();
    links::goMail(binding, windowHandle, links::contactAddress);
    EXPECT_EQ(recordedArguments(), QByteArrayList{"mailto:autore@example.com"});
}

TEST_F(DesktopShellTest, OpenerIsLookedUpOnFirstHandOffAndKeptAfterwards) {
    // Installed only after the binding was made: the binding must not have looked yet.
    installFakeOpener();
    links::goUrl(binding, links::webAddress2);
    EXPECT_EQ(recordedArguments(), QByteArrayList{"http://copertine.example.org "});

    // Once bound, the opener found first is used even when PATH no longer leads to it.
    qputenv("PATH", QFile::encodeName(recordFolder.path()));
    // The record folder holds no xdg-open, so a new lookup would fail here. An empty address
    // leaves the bare prefix.
    links::goMail(binding, windowHandle, QString());
    EXPECT_EQ(recordedArguments(), QByteArrayList{"mailto:"});
}

TEST_F(DesktopShellTest, WithoutOpenerTheCallSurvivesAndTheNotifierIsToldEachTime) {
    EXPECT_EQ(links::goUrl(binding, links::webAddress1), links::errorNoAssociation);
    links::goMail(binding, windowHandle, links::contactAddress);
    // One message for each call, also for goMail, whose caller gets no result that would show the
    // failure.
    EXPECT_EQ(notes, (std::vector<QString>{links::noOpenerMessage, links::noOpenerMessage}));
    EXPECT_FALSE(binding.isBound());

    // The failed lookup wasn't kept, so the next hand-off looks again and finds the opener
    // installed meanwhile.
    installFakeOpener();
    EXPECT_GT(links::goUrl(binding, links::webAddress3), 32);
    EXPECT_TRUE(binding.isBound());
    EXPECT_EQ(recordedArguments(), QByteArrayList{"http://www.example.net/"});
}

TEST_F(DesktopShellTest, OpenerThatCannotBeStartedGivesFileNotFound) {
    // Built straight on a path with no file behind it, so starting the program is what fails. That
    // is told apart from a failed lookup, which gives errorNoAssociation.
    links::DesktopShell shell(binFolder.filePath(QStringLiteral("missing-opener")));
    EXPECT_EQ(shell.execute(0, nullptr, "http://www.example.net/", nullptr, nullptr, links::showNormal),
              links::errorFileNotFound);
}

// A message box is a top-level widget even when it has a parent, so the list of top-level widgets
// finds it. The check for visibility leaves out boxes that are closed but not yet deleted.
std::vector<QMessageBox*> visibleMessageBoxes() {
    std::vector<QMessageBox*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

TEST_F(DesktopShellTest, MessageBoxNotifierShowsTheMessageWithoutBlocking) {
    QWidget window;
    window.show();
    links::ShellBinding withBox(links::bindDesktopShell, links::messageBoxNotifier(&window));

    // Returning here at all shows the box does not wait for the user.
    EXPECT_EQ(links::goUrl(withBox, links::webAddress1), links::errorNoAssociation);

    const auto boxes = visibleMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->text(), links::noOpenerMessage);
    EXPECT_EQ(boxes[0]->parentWidget(), &window);
    EXPECT_EQ(boxes[0]->icon(), QMessageBox::Warning);
    boxes[0]->close();
    QApplication::processEvents();
    EXPECT_TRUE(visibleMessageBoxes().empty());
}

TEST_F(DesktopShellTest, MessageBoxNotifierOutlivesItsParent) {
    auto* window = new QWidget;
    const auto notify = links::messageBoxNotifier(window);
    // The notifier was made for a window that is now gone. It has to notice this and show the box
    // without a parent.
    delete window;
    notify(links::noOpenerMessage);
    const auto boxes = visibleMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->parentWidget(), nullptr);
    boxes[0]->close();
}

} // namespace

int main(int argc, char** argv) {
    // The platform is read when the QApplication is built, so it must be set before; a value set
    // from outside is kept. The application then lives until main returns, because the tests
    // create widgets and Qt demands one for that.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
