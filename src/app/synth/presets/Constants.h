#pragma once

// Values shared by the synthesizer's parts.
class Constants
{
public:
	Constants() = delete;

	// Extension of bank files, in any letter case.
	static constexpr char _bank_file_ext_0[] = "jxv";

	// Folders where a sample is sought when its stored path fails.
	enum PresetDirLookup
	{
		PresetDirLookup_PRESET = 0,  // folder of the bank file loaded last
		PresetDirLookup_PLUGIN,      // the plug-in's own "samples" folder
		PresetDirLookup_USER,        // the user's sample folder

		PresetDirLookup_NBR_ELT
	};
};
