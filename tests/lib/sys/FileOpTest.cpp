/*
 * Checks the path helpers on tables of texts: conversion to and from a portable form in which ^ is
 * an escape character, comparison without regard to case, the split into folder and name, and the
 * existence test.
 */
#include "sys/FileOp.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <fstream>

using sys::FileOp;

TEST(FileOp, portable_form_round_trips)
{
	struct Case { char const* sys_path; char const* port; };
	// Encoding puts ^ before each / and each ^, and leaves other characters alone, so "^^" becomes
	// "^^^^".
	const Case cases[] = {
		{ "/Users/a^b/x.wav", "^/Users^/a^^b^/x.wav" },
		{ "", "" },
		{ "^^", "^^^^" },
		{ "/", "^/" },
		{ "name.wav", "name.wav" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.port, FileOp::conv_path_sys_to_port(c.sys_path)) << c.sys_path;
		EXPECT_EQ(c.sys_path, FileOp::conv_path_port_to_sys(c.port)) << c.port;
	}
}

TEST(FileOp, portable_form_decoding_of_odd_texts)
{
	struct Case { char const* port; char const* sys_path; };
	// Decoding reads pairs from left to right. ^ followed by anything but / or ^ is dropped with
	// that character, a lone ^ at the end is dropped, and a bare / is kept.
	const Case cases[] = {
		{ "a/b", "a/b" },
		{ "a^xb", "ab" },
		{ "ab^", "ab" },
		{ "^^^/", "^/" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.sys_path, FileOp::conv_path_port_to_sys(c.port)) << c.port;
	}
	EXPECT_TRUE(FileOp::is_delimiter_port("^/x"));
	EXPECT_FALSE(FileOp::is_delimiter_port("^^"));
}

TEST(FileOp, comparison_ignores_case_only)
{
	EXPECT_TRUE(FileOp::compare_pathname("/A/b.WAV", "/a/B.wav"));
	EXPECT_FALSE(FileOp::compare_pathname("/a/b", "/a/bc"));
	EXPECT_TRUE(FileOp::compare_pathname("", ""));
	EXPECT_FALSE(FileOp::compare_pathname("/a/b", "/a_b"));
	EXPECT_TRUE(FileOp::compare_pathname_port("^/A", "^/a"));
	EXPECT_FALSE(FileOp::compare_pathname_port("^/a", "^/ab"));
}

TEST(FileOp, extraction)
{
	EXPECT_EQ("", FileOp::extract_filename("/a/b/"));
	EXPECT_EQ("b.wav", FileOp::extract_filename("b.wav"));
	EXPECT_EQ("", FileOp::extract_filename(""));
	EXPECT_EQ("/a/b", FileOp::extract_pathname("/a/b/c.wav"));
	// A file in the root folder and a bare name both give an empty folder.
	EXPECT_EQ("", FileOp::extract_pathname("/c.txt"));
	EXPECT_EQ("", FileOp::extract_pathname("c.txt"));
	EXPECT_EQ("b.wav", FileOp::extract_filename_port("^/a^/b.wav"));
	EXPECT_EQ("^/a", FileOp::extract_pathname_port("^/a^/b.wav"));
}

TEST(FileOp, existence)
{
	plx_test::TempDir dir;
	const std::string path = dir.file("f.bin");
	EXPECT_FALSE(FileOp::is_existing(path));
	// The temporary stream closes at the end of the statement, so the file is on disk before the
	// next check.
	std::ofstream(path) << "x";
	EXPECT_TRUE(FileOp::is_existing(path));
}
