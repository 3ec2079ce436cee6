// Text layout on the user-input thread: styling a paragraph, building its
// typesetter (glyph mapping and substitution) and breaking it into lines.
#include "brn/zgeo/Size.h"
#include "brn/zwin/AreaString.h"
#include "brn/zwin/Scripture.h"
#include "brn/zwin/Typesetter.h"
#include "brn/zwin/freetype/FTLibrary.h"
#include "brn/zwin/freetype/Font.h"
#include "brn/zwin/freetype/FontManager.h"
#include "brn/zwin/freetype/FontResources.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// The lambda initialises a function static, so the font folder is added and the font looked up
// once, however many benchmarks call this. A null result is kept as well, and each benchmark tests
// for it and skips itself.
brn::zwin::Font* use_font()
{
	static brn::zwin::Font* font_ptr = [] {
		// The thread registered is the one that makes the first call; later callers do not repeat
		// the registration.
		brn::zwin::FontManager::use_instance().register_user_input_thread();
		brn::zwin::FTLibrary::use_instance().register_user_input_thread();
		brn::zwin::FontResources::use_instance().add_folder("/usr/share/fonts/truetype/dejavu");
		return brn::zwin::FontManager::use_instance().get_font("DejaVuSans", 13);
	}();
	return font_ptr;
}

const std::string PARAGRAPH =
	"The installer copies each pack into place, asks for rights only when the "
	"user's own are not enough, and shows its progress as it goes. Office "
	"affixes and fine fjords keep their ligatures; AVA and To keep their kerning.";

void BM_TypesetParagraph(benchmark::State& state)
{
	brn::zwin::Font* font_ptr = use_font();
	if (font_ptr == nullptr)
	{
		state.SkipWithError("DejaVu Sans is missing");
		return;
	}
	// The text is styled once, outside the loop, so an iteration times the typesetter alone.
	brn::zwin::Scripture text;
	text.begin_edit();
	text.push_state_font(*font_ptr);
	text.insert(0, PARAGRAPH);
	text.end_edit();
	for (auto _ : state)
	{
		brn::zwin::Typesetter ts(text);
		// Hands the glyph pointer to the benchmark library, so that the optimiser cannot drop the
		// work as unused.
		benchmark::DoNotOptimize(ts.get_glyphs().data());
	}
}
BENCHMARK(BM_TypesetParagraph);

void BM_AreaLayout(benchmark::State& state)
{
	brn::zwin::Font* font_ptr = use_font();
	if (font_ptr == nullptr)
	{
		state.SkipWithError("DejaVu Sans is missing");
		return;
	}
	for (auto _ : state)
	{
		// A new area in each iteration: the time covers styling and inserting the text as well as
		// laying it out in 200 by 1000.
		brn::zwin::AreaString area;
		area.begin_edit();
		area.use_scripture().push_state_font(*font_ptr);
		area.use_scripture().insert(0, PARAGRAPH);
		area.end_edit();
		area.set_bounds(brn::zgeo::Size(200, 1000));
		benchmark::DoNotOptimize(area.get_image_bounds());
	}
}
BENCHMARK(BM_AreaLayout);

}  // namespace
