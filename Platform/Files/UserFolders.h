#pragma once
// Where the user's folders are: the home folder and the XDG documents folder. Private to
// Platform/.

#include <string>

namespace qvplat {

// $HOME, or the account's home folder when HOME is unset or not absolute.
std::string homeFolder();
// $XDG_DOCUMENTS_DIR, else the documents entry of user-dirs.dirs in $XDG_CONFIG_HOME (or
// $HOME/.config), else $HOME/Documents.
std::string documentsFolder();

}  // namespace qvplat
