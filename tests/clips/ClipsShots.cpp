// Saves pictures of the clip windows (offscreen) for a look by eye: clips_shots <folder>.
#include "base/ProgramFolder.h"
#include "clips/ClipStore.h"
#include "clips/FileListBox.h"
#include "clips/ClipHelpBalloon.h"
#include "clips/ClipManager.h"
#include "support/ShotProgram.h"
#include "support/TempFolder.h"

#include <sys/stat.h>

// Writes two shots into the folder named on the command line and exits with 1 if either save
// fails.
int main(int argc, char **argv)
{
    const ShotProgram shots(argc, argv);

    ClipHelpBalloon balloon{Platform::Services{}};
    // Each CR in the instructions becomes LF before the text goes on the label.
    balloon.textLabel()->setText(Clips::clipInstructions().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    balloon.show();
    bool ok = shots.save(ShotProgram::shapeOnWhite(balloon), QStringLiteral("clip-help-balloon.png"), 2);

    TempFolder folder;
    // Points the program folder at a temporary folder, where a clip subfolder is made next; the
    // override is cleared again before the folder goes away.
    setProgramFolderOverride(Ansi::fromUtf8(folder.path()));
    ::mkdir(folder.file("clip").c_str(), 0777);
    const char *texts[] = {
        "Hello world, this is a test",
        "\xCD\xF8\xCE\xC4\xD2\xBB\xCD\xCF\xBC\xB4\xB4\xE6\xA3\xAC\xB2\xD9\xD7\xF7\xBC\xF2\xB5\xA5\xA3\xA1\r\n"
        "\xB5\xDA\xB6\xFE\xD0\xD0\xA1\xA3",
        "Qt drag and drop\nbetween programs\nuses XDND on X11.",
        "                    empty name clip",
        "a.b",
    };
    // Stores one clip per text; the texts vary in length, line breaks, bytes outside ASCII and
    // leading blanks.
    for (const char *text : texts)
        ClipCapture::capture(text);
    ClipManager manager{Platform::Services{}};
    manager.fileList()->setDirectory(ClipStore::clipFolder());
    manager.fileList()->readFolder();
    // Selects the fourth entry in the order readFolder listed them.
    manager.fileList()->setSelectedIndex(3);
    manager.show();
    // save runs before && so the manager shot is still written when the balloon shot failed.
    ok = shots.save(manager, QStringLiteral("clip-manager.png")) && ok;
    setProgramFolderOverride("");
    return ok ? 0 : 1;
}
