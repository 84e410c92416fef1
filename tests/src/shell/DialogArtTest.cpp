// Every picture every dialog names is found: a button icon or a badge whose path is wrong draws
// nothing at all, and no other test would notice.
#include <gtest/gtest.h>

#include "DialogGallery.h"
#include "engine/ui/Graphic.h"
#include "src/economy/NoLivesDialog.h"
#include "src/economy/StoreDialog.h"
#include "src/economy/TimeDialog.h"
#include "src/shell/CommonDialog.h"
#include "src/shell/MissionFailedDialog.h"
#include "src/shell/MissionInfoDialog.h"
#include "src/shell/MissionSucceedDialog.h"
#include "src/shell/OptionsDialog.h"
#include "src/shell/RateUsDialog.h"
#include "src/shell/TutorialDialog.h"

namespace mechanova::tests {
namespace {

// Opens one dialog at a time, goes through the images in its tree and fails for each that carries
// a sprite name but has no sprite. The dialog is closed again before the next one opens. The
// classes are listed by hand in the test, so a new dialog is covered only once it is added there.
class DialogArtTest : public DialogGalleryTest {
 protected:
  template <class D>
  void ExpectEveryPictureFound(const std::string& name) {
    D* dialog = dialogs->Open<D>();
    // A failed assertion leaves only this helper, so the dialogs after this one are still checked.
    ASSERT_NE(dialog, nullptr) << name;
    Step();
    // Passing true includes inactive images, so those a dialog shows only at times are checked as
    // well.
    for (auto* image :
         dialog->GetGameObject().template GetComponentsInChildren<engine::Image>(true)) {
      if (image->SpriteName().empty()) continue;  // a flat colour
      EXPECT_NE(image->GetSprite(), nullptr)
          << name << ": " << image->GetGameObject().Name() << " names " << image->SpriteName();
    }
    dialog->Close();
    Step();
  }
};

TEST_F(DialogArtTest, EveryDialogFindsEveryPictureItNames) {
  ExpectEveryPictureFound<MissionInfoDialog>("mission");
  ExpectEveryPictureFound<MissionFailedDialog>("failed");
  ExpectEveryPictureFound<MissionSucceedDialog>("succeed");
  ExpectEveryPictureFound<CommonDialog>("common");
  ExpectEveryPictureFound<TutorialDialog>("tutorial");
  ExpectEveryPictureFound<OptionsDialog>("options");
  ExpectEveryPictureFound<RateUsDialog>("rate us");
  ExpectEveryPictureFound<StoreDialog>("store");
  ExpectEveryPictureFound<NoLivesDialog>("no lives");
  ExpectEveryPictureFound<TimeDialog>("time");
}

}  // namespace
}  // namespace mechanova::tests
