#pragma once

namespace basic
{
class ConfKeyContentInterface;
class ConfKeyInterface;
}

namespace plx_fuzz
{

// Trees equal as the reader gives them back: names, kinds and values;
// comments are never read. A multi key without children counts as a data
// key with an empty list, which is how the reader takes its text back.
bool is_same_content(basic::ConfKeyContentInterface const& a, basic::ConfKeyContentInterface const& b);
bool is_same_key(basic::ConfKeyInterface const& a, basic::ConfKeyInterface const& b);

}  // namespace plx_fuzz
