// GTK's file chooser is the toolkit's own and carries no title of its own.
#include "ui/SystemOpenDialog.h"

std::optional<std::vector<std::u16string>> ShowSystemOpenDialog(std::span<const FileFilter>) {
  return std::nullopt;
}
