#include "fuzz/Targets.h"

#include "pengui/MacRoman.h"
#include "pengui/MessageHandlerInterface.h"
#include "pengui/TextInputRequest.h"
#include "pengui/headless/TextLineEditorImpl.h"

#include <string>

namespace plx_fuzz
{

namespace
{

class NullTarget : public pengui::MessageHandlerInterface
{
public:
	int send_message(pengui::MessageInterface&) override { return 0; }
};

// Typed text, however broken, is either taken as a Mac OS Roman text of at
// most 255 bytes that reads back the same, or refused with the field kept.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string typed(reinterpret_cast<char const*>(data_ptr), len);
	NullTarget target;
	pengui::headless::TextLineEditorImpl editor;
	pengui::TextInputRequest req(target, "old", pengui::Rect(0, 0, 10, 10), "");
	editor.begin(req);
	editor.type_chars(typed);
	const int ret = editor.end_editing(true);
	if (ret == 0)
	{
		require(editor.get_text().size() <= 255, "text entry: taken text too long");
		require(pengui::MacRoman::to_utf8(editor.get_text().c_str()) == typed.substr(0, typed.find('\0')),
		        "text entry: taken text differs from the typed one");
	}
	else
	{
		require(editor.get_text() == "old", "text entry: refused edit lost the initial text");
		require(editor.get_field_text() == typed, "text entry: refused edit lost the typed text");
	}
}

std::vector<Bytes> make_seeds()
{
	return {
		to_bytes("12.5"),
		to_bytes("Caf\xC3\xA9 \xE2\x82\xAC"),
		to_bytes(std::string(255, 'x').c_str()),
		to_bytes("\xE4\xB8\xAD"),
	};
}

}  // namespace

Target const text_entry { "text_entry", &run, &make_seeds };

}  // namespace plx_fuzz
