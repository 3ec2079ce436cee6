/*
 * Empties a split by erasing index 0 until its count is zero.
 */
#include "synth/editor/gui_tree_fnc.h"

#include "pengui/SPTreeSplit.h"

void gui_tree_empty(pengui::SPTreeSplit& split)
{
	while (split.get_nbr_subdivs() > 0)
	{
		split.erase(0);
	}
}
