/*
 * Checks that the message box hands a question to the installed presenter, falls back to a plain
 * one that takes the default answer, and refuses unknown types.
 */
#include "sys/SimpleMessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Answers 0 even to a plain OK box, where the plain presenter gives 1, so the two can be told
// apart.
class Scripted : public sys::SimpleMessageBox::Presenter
{
public:
	int present(std::string const& title, std::string const& text, sys::SimpleMessageBox::Type, int) override
	{
		_seen = title + "|" + text;
		return 0;
	}
	std::string _seen;
};

TEST(SimpleMessageBox, PlainPresenterTakesTheDefaultAnswer)
{
	using B = sys::SimpleMessageBox;
	// A box with a single button answers 1 whatever default is given.
	const struct { B::Type type; int def; int answer; } cases[] = {
		{ B::Type_OK, 0, 1 }, { B::Type_OK, 1, 1 },
		{ B::Type_OK_CANCEL, 0, 0 }, { B::Type_OK_CANCEL, 1, 1 },
		{ B::Type_YES_NO, 0, 0 }, { B::Type_YES_NO, 1, 1 },
		{ B::Type(7), 0, -1 }
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.answer, B::ask("t", "m", c.type, c.def)) << int(c.type) << " " << c.def;
	}
}

TEST(SimpleMessageBox, InstalledPresenterAnswersUntilRemoved)
{
	Scripted s;
	sys::SimpleMessageBox::set_presenter(&s);
	EXPECT_EQ(0, sys::SimpleMessageBox::ask("Title", "Text", sys::SimpleMessageBox::Type_OK, 0));
	EXPECT_EQ("Title|Text", s._seen);
	EXPECT_EQ(-1, sys::SimpleMessageBox::ask("x", "y", sys::SimpleMessageBox::Type(-3), 0));
	// The presenter is held by pointer and s is local, so it must be removed before the test ends.
	sys::SimpleMessageBox::set_presenter(nullptr);
	EXPECT_EQ(1, sys::SimpleMessageBox::ask("x", "y", sys::SimpleMessageBox::Type_OK, 0));
	EXPECT_EQ("Title|Text", s._seen);
}

}  // namespace
