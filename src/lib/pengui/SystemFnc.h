#pragma once

namespace pengui
{

class SystemFnc
{
public:
	// The fonts hold glyphs for the bytes as they are: the Mac OS Roman
	// characters of the editor's texts.
	static int map_char_for_disp(int c) { return c; }
};

}  // namespace pengui
