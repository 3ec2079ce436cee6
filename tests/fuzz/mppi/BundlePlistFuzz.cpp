/*
 * Feeds arbitrary text to the bundle identifier search and judges the result against the text
 * alone, without a second parser: an identifier must occur in the text and hold no closing string
 * tag.
 */
#include "fuzz/Targets.h"

#include "mppi/vst2linux/main_vst2linux.h"

#include <string>

namespace plx_fuzz
{

namespace
{

// Any text as the bundle's property list: an identifier taken from inside
// it, or nothing.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string text(reinterpret_cast<char const*>(data_ptr), len);
	const std::string id = mppi::vst2_main::find_bundle_id(text);
	require(id.size() <= text.size(), "bundle plist: the identifier is no longer than the text");
	require(id.empty() || text.find(id) != std::string::npos, "bundle plist: the identifier comes from the text");
	require(id.find("</string>") == std::string::npos, "bundle plist: the identifier ends at its string's end");
}

std::vector<Bytes> make_seeds()
{
	// The first seed has another key and string ahead of the identifier's; the second puts an
	// integer between the key and the next string.
	return {
		to_bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
			"\t<key>CFBundleName</key>\n\t<string>Plexivo</string>\n"
			"\t<key>CFBundleIdentifier</key>\n\t<string>com.Brantel.Plexivo.Macho.Vst</string>\n"
			"</dict>\n</plist>\n"),
		to_bytes("<key>CFBundleIdentifier</key><integer>1</integer><string>x</string>"),
	};
}

}  // namespace

Target const bundle_plist { "bundle_plist", &run, &make_seeds };

}  // namespace plx_fuzz
