#pragma once

namespace pengui
{
class SPTreeSplit;
}

// Erases the split's children, first to last; each is hidden as it goes.
// The children stay with their owners.
void gui_tree_empty(pengui::SPTreeSplit& split);
