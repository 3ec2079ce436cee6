/*
 * Draws the setup pages' pictures in code and keeps them in memory under their resource names. The
 * constructor runs all the drawing steps; each paints on a Canvas of its own, with TextPen for the
 * text, and passes it to add(). write() can then save the list as PNG files as often as needed,
 * since it changes nothing in the set. The steps share the palette and faces below, but none
 * depends on the result of another.
 */
#include "ArtSet.h"

#include "TextPen.h"

#include <filesystem>
#include <sstream>
#include <system_error>

namespace pinst_art
{

namespace
{

constexpr Rgba INK { 0.13f, 0.19f, 0.25f, 1 };
constexpr Rgba ACCENT { 0.12f, 0.48f, 0.55f, 1 };
constexpr Rgba ACCENT_DARK { 0.07f, 0.33f, 0.39f, 1 };
constexpr Rgba WHITE { 1, 1, 1, 1 };
constexpr Rgba BORDER { 0.60f, 0.65f, 0.68f, 1 };
constexpr Rgba FACE_TOP { 0.97f, 0.98f, 0.98f, 1 };
constexpr Rgba FACE_BOTTOM { 0.86f, 0.89f, 0.91f, 1 };

constexpr char const* FACE_REGULAR = "DejaVuSans.ttf";
constexpr char const* FACE_BOLD = "DejaVuSans-Bold.ttf";

constexpr int BUTTON_W = 120;
constexpr int BUTTON_H = 32;

// The pages' buttons: resource stem and label.
struct ButtonDesc
{
	char const* stem;
	char const* label;
};
constexpr ButtonDesc BUTTONS [] = {
	{ "ui/button_next", "Continue" },
	{ "ui/button_back", "Back" },
	{ "ui/button_agree", "I agree" },
	{ "ui/button_install", "Install" },
	{ "ui/button_finish", "Finish" },
	{ "ui/button_cancel", "Cancel" },
	{ "ui/button_quit", "Quit" },
};

// Paragraphs of a text: runs of lines separated by empty lines.
std::vector<std::string> split_paragraphs(std::string const& text)
{
	std::vector<std::string> para_arr;
	std::istringstream in(text);
	std::string para;
	for (std::string line; std::getline(in, line); )
	{
		// A line of blanks, tabs or a lone carriage return counts as empty, so text with Windows
		// line ends still splits into paragraphs.
		if (line.find_first_not_of(" \t\r") == std::string::npos)
		{
			// Several empty lines in a row, or some at the start, add no empty paragraph.
			if (! para.empty())
			{
				para_arr.push_back(para);
				para.clear();
			}
			continue;
		}
		// Line breaks inside a paragraph become single spaces: the lines "a" and "b" give "a b".
		// The wrapping in draw_licence() alone decides where lines end.
		para += (para.empty() ? "" : " ") + line;
	}
	// The last paragraph may have no empty line after it to close it.
	if (! para.empty())
	{
		para_arr.push_back(para);
	}
	return para_arr;
}

}  // namespace

// The order of the calls is the order of the pictures in the list, and so the order in which
// write() saves them.
ArtSet::ArtSet(std::string const& font_dir, std::string const& licence_text)
:	_font_dir(font_dir)
{
	draw_banner();
	draw_buttons();
	draw_check();
	draw_field();
	draw_progress();
	draw_thumb();
	draw_licence(licence_text);
	draw_ibeam();
}

void ArtSet::add(std::string const& name, Canvas const& canvas)
{
	_pic_arr.push_back(Picture { name, canvas });
}

void ArtSet::draw_banner()
{
	Canvas c(640, 72);
	c.round_box(0, 0, 640, 72, 0, ACCENT, ACCENT_DARK);
	// A row of sound bars on the right: the product's mark.
	for (int k = 0; k < 9; ++k)
	{
		// 5 and 9 share no factor, so the nine bars take each of the values 0 to 8 once, in a
		// mixed order: k = 0, 1, 2 give 3, 8, 4 and heights of 23.5, 46 and 28. Each bar is
		// centred on y = 36, the middle of the banner.
		const float h = 10.f + 36.f * float((k * 5 + 3) % 9) / 8.f;
		c.round_box(520.f + k * 12.f, 36.f - h * 0.5f, 6, h, 3, Rgba { 1, 1, 1, 0.55f }, Rgba { 1, 1, 1, 0.25f });
	}
	TextPen title(_font_dir + "/" + FACE_BOLD, 30);
	title.draw(c, 24, 46, "Plexivo", WHITE);
	TextPen sub(_font_dir + "/" + FACE_REGULAR, 13);
	// Placed after the measured width of the title and on the same base line, so it follows if the
	// title's text or size changes.
	sub.draw(c, 26 + title.measure("Plexivo") + 10, 46, "Setup", Rgba { 1, 1, 1, 0.8f });
	add("ui/banner.png", c);
}

void ArtSet::draw_buttons()
{
	TextPen pen(_font_dir + "/" + FACE_BOLD, 13);
	for (ButtonDesc const& desc : BUTTONS)
	{
		const std::string stem = desc.stem;
		// Centres the label: one 60 pixels wide starts at (120 - 60) / 2 = 30. The pen draws from
		// the base line, so with an ascent of 12 base_y is 16 + 6 - 1 = 21.
		const int text_x = (BUTTON_W - pen.measure(desc.label)) / 2;
		const int base_y = BUTTON_H / 2 + pen.get_ascent() / 2 - 1;

		Canvas off(BUTTON_W, BUTTON_H);
		off.round_box(0, 0, BUTTON_W, BUTTON_H, 6, FACE_TOP, FACE_BOTTOM);
		off.round_frame(0, 0, BUTTON_W, BUTTON_H, 6, 1, BORDER);
		pen.draw(off, text_x, base_y, desc.label, INK);
		add(stem + ".off.png", off);

		Canvas over(BUTTON_W, BUTTON_H);
		over.round_box(0, 0, BUTTON_W, BUTTON_H, 6, WHITE, FACE_TOP);
		over.round_frame(0, 0, BUTTON_W, BUTTON_H, 6, 2, ACCENT);
		pen.draw(over, text_x, base_y, desc.label, ACCENT_DARK);
		add(stem + ".over.png", over);

		// Pressed: sunk, the label one pixel lower.
		Canvas on(BUTTON_W, BUTTON_H);
		on.round_box(0, 0, BUTTON_W, BUTTON_H, 6, ACCENT_DARK, ACCENT);
		on.round_frame(0, 0, BUTTON_W, BUTTON_H, 6, 1, ACCENT_DARK);
		pen.draw(on, text_x, base_y + 1, desc.label, WHITE);
		add(stem + ".on.png", on);
	}
}

void ArtSet::draw_check()
{
	constexpr int S = 20;
	// Four pictures, one per pair of states: on = 1 with over = 0 gives "ui/check.on.png", and
	// with over = 1 "ui/check.on.over.png".
	for (int on = 0; on < 2; ++on)
	{
		for (int over = 0; over < 2; ++over)
		{
			Canvas c(S, S);
			c.round_box(0, 0, S, S, 4, on ? ACCENT : WHITE, on ? ACCENT_DARK : FACE_TOP);
			c.round_frame(0, 0, S, S, 4, over ? 2.f : 1.f, over ? ACCENT_DARK : BORDER);
			if (on)
			{
				// Both strokes of the tick meet at (8.5, 14), where their round ends close the
				// corner.
				c.stroke(5, 10.5f, 8.5f, 14, 2.4f, WHITE);
				c.stroke(8.5f, 14, 15, 6, 2.4f, WHITE);
			}
			add(std::string("ui/check") + (on ? ".on" : ".off") + (over ? ".over" : "") + ".png", c);
		}
	}
}

void ArtSet::draw_field()
{
	// Nine slices of 6 + 12 + 6 pixels: the corners stay, the middle grows.
	Canvas c(24, 24);
	// The corner radius of 4 stays inside the 6 pixel corner slices, so the parts that stretch
	// hold only straight edges.
	c.round_box(0, 0, 24, 24, 4, WHITE, WHITE);
	c.round_frame(0, 0, 24, 24, 4, 1, BORDER);
	add("ui/field.png", c);
}

void ArtSet::draw_progress()
{
	// The bar: ends of 8 pixels around a stretchable middle.
	Canvas bar(24, 16);
	// The radius of 6 fits in the 8 pixel ends, and the gradient runs from top to bottom, so
	// stretching the middle sideways does not distort it.
	bar.round_box(0, 0, 24, 16, 6, Rgba { 0.25f, 0.68f, 0.74f, 1 }, ACCENT_DARK);
	add("ui/progress.png", bar);

	// The track it runs in, as wide as the bar can grow.
	Canvas track(440, 16);
	track.round_box(0, 0, 440, 16, 6, Rgba { 0.86f, 0.88f, 0.90f, 1 }, Rgba { 0.93f, 0.94f, 0.95f, 1 });
	add("ui/track.png", track);
}

void ArtSet::draw_thumb()
{
	Canvas c(10, 30);
	// The box is 8 pixels wide on a canvas of 10, which leaves one transparent column on each
	// side.
	c.round_box(1, 0, 8, 30, 4, Rgba { 0.55f, 0.60f, 0.64f, 1 }, Rgba { 0.45f, 0.50f, 0.54f, 1 });
	add("ui/thumb.png", c);
}

// Works in two passes, since a canvas gets its size when it is made: the first wraps the text and
// adds up the height, the second draws the same lines. Both must advance y by the same amounts, or
// the text is cut off or leaves a gap. With line heights of 18 for the heading and 16 for the
// body, a heading of one line and a paragraph of three need 12 + (18 + 8) + (48 + 8) + 12 = 106
// pixels.
void ArtSet::draw_licence(std::string const& text)
{
	constexpr int MARGIN = 12;
	TextPen pen(_font_dir + "/" + FACE_REGULAR, 13);
	TextPen head(_font_dir + "/" + FACE_BOLD, 15);
	const std::vector<std::string> para_arr = split_paragraphs(text);
	std::vector<std::vector<std::string>> lines_arr;
	int height = MARGIN;
	for (size_t p = 0; p < para_arr.size(); ++p)
	{
		// The first paragraph is the heading and takes the bold face; the gap after any paragraph
		// is half a line of the regular one.
		TextPen& face = (p == 0) ? head : pen;
		lines_arr.push_back(face.wrap(para_arr [p], LICENCE_WIDTH - 2 * MARGIN));
		height += int(lines_arr.back().size()) * face.get_line_height() + pen.get_line_height() / 2;
	}
	height += MARGIN;
	Canvas c(LICENCE_WIDTH, height);
	c.fill(Rgba { 0.98f, 0.98f, 0.97f, 1 });
	int y = MARGIN;
	for (size_t p = 0; p < lines_arr.size(); ++p)
	{
		TextPen& face = (p == 0) ? head : pen;
		for (std::string const& line : lines_arr [p])
		{
			face.draw(c, MARGIN, y + face.get_ascent(), line, INK);
			y += face.get_line_height();
		}
		y += pen.get_line_height() / 2;
	}
	add("ui/licence.png", c);
}

void ArtSet::draw_ibeam()
{
	// 7 by 17 pixels, hot spot (3, 8): black strokes with a white halo so
	// the cursor shows on any background.
	Canvas c(7, 17);
	// The white pass is 3 pixels thick and comes first; the black one, 1 pixel thick, covers its
	// middle. Centred on x = 3.5, the black stem fills column 3 exactly and the halo shows in
	// columns 2 and 4.
	for (int pass = 0; pass < 2; ++pass)
	{
		const Rgba colour = pass ? Rgba { 0, 0, 0, 1 } : WHITE;
		const float t = pass ? 1.f : 3.f;
		c.stroke(3.5f, 1.5f, 3.5f, 15.5f, t, colour);
		c.stroke(1, 1.5f, 6, 1.5f, t, colour);
		c.stroke(1, 15.5f, 6, 15.5f, t, colour);
	}
	add("brn.cursor.ibeam.png", c);
}

// Stops at the first failure; pictures saved before it stay on disk.
bool ArtSet::write(std::string const& out_dir, std::string& err_msg) const
{
	for (Picture const& pic : _pic_arr)
	{
		const std::filesystem::path path = std::filesystem::path(out_dir) / pic._name;
		std::error_code ec;
		// A name may hold a folder, as "ui/field.png" does, so the parent is made for each
		// picture; one that already exists is no error.
		std::filesystem::create_directories(path.parent_path(), ec);
		if (ec)
		{
			err_msg = path.parent_path().string() + ": " + ec.message();
			return false;
		}
		if (! write_png(pic._canvas, path.string(), err_msg))
		{
			return false;
		}
	}
	return true;
}

}  // namespace pinst_art
