/*
 * Runs the opener's handler, when one is set, before closing the dialog.
 */
#include "src/economy/TimeDialog.h"

namespace mechanova {

void TimeDialog::Yes() {
  if (YesClick) YesClick();
  Close();
}

void TimeDialog::No() {
  if (NoClick) NoClick();
  Close();
}

}  // namespace mechanova
