// The mask matcher: wildcards, letter case inside and outside ASCII, invalid UTF-8.
#include "core/mask.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quelvar::core {
namespace {

// One row of the table. The label becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct MaskCase {
  const char* label;
  std::string mask;
  std::string name;
  bool matches;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.label; }

class MaskMatches : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskMatches, AgreesWithTheWildcardRules) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(Mask(c.mask).Matches(c.name), c.matches)
      << "mask '" << c.mask << "' name '" << c.name << "'";
}

const MaskCase kMaskCases[] = {
    {"ExtensionMatches", "*.mp3", "song.mp3", true},
    {"ExtensionIgnoresCase", "*.mp3", "SONG.MP3", true},
    {"ExtensionMustEndTheName", "*.mp3", "song.mp3.bak", false},
    {"OtherExtension", "*.mp3", "song.wav", false},
    {"StarMatchesEmptyRun", "*.mp3", ".mp3", true},
    {"DotFileMatches", "*.mp3", ".x.mp3", true},
    {"StarDotStarMatchesNameWithoutDot", "*.*", "README", true},
    {"StarDotStarMatchesDotName", "*.*", ".hidden", true},
    {"StarMatchesAll", "*", "anything at all", true},
    {"PlainNameIgnoresCase", "cover.jpg", "Cover.JPG", true},
    {"PlainNameIsWhole", "cover.jpg", "cover.jpg2", false},
    {"QuestionIsOneCharacter", "a?c", "abc", true},
    {"QuestionIsNotZeroCharacters", "a?c", "ac", false},
    {"QuestionIsNotTwoCharacters", "a?c", "abbc", false},
    {"QuestionIsOneMultiByteCharacter", "a?c", "a\u00e9c", true},
    {"QuestionIsOneFourByteCharacter", "?", "\U0001F3B5", true},
    {"TwoQuestionsAreNotOneMultiByteCharacter", "a??c", "a\u00e9c", false},
    {"CaseOutsideAscii", "*\u00e4rger*", "\u00c4RGER.mp3", true},
    {"CaseOfCyrillic", "\u043f\u0435\u0441\u043d\u044f.*", "\u041f\u0415\u0421\u041d\u042f.MP3",
     true},
    {"GreekFinalSigmaFoldsToSigma", "\u03c3", "\u03c2", true},
    {"GreekCapitalSigmaFoldsToSigma", "\u03c3", "\u03a3", true},
    {"LongSFoldsToS", "s.mp3", "\u017f.mp3", true},
    {"KelvinSignFoldsToAsciiK", "k*", "\u212a.mp3", true},
    {"SimpleFoldingDoesNotExpandSharpS", "strasse", "stra\u00dfe", false},
    {"CapitalSharpSFoldsToSharpS", "\u00df", "\u1e9e", true},
    {"DifferentLettersDoNotMatch", "\u00e4", "a", false},
    {"InvalidByteIsOneCharacter", "?.mp3", "\xff.mp3", true},
    {"TwoInvalidBytesAreTwoCharacters", "?.mp3", "\xff\xfe.mp3", false},
    {"TruncatedSequenceCountsBytes", "??.mp3", "\xe2\x82.mp3", true},
    {"InvalidByteMatchesItself", "\xff*", "\xff.mp3", true},
    {"InvalidByteDoesNotMatchOther", "\xfe*", "\xff.mp3", false},
    {"InvalidByteIsNotALetter", "a*", "\xc1.mp3", false},
    {"EmptyMaskMatchesNothing", "", "a", false},
    {"DelimiterNeverMatchesAName", "x/*.mp3", "x.mp3", false},
    // A star and then plain ASCII ("*.mp3"), where the end of the name decides.
    {"ExtensionAfterInvalidByte", "*.mp3", "\xff.mp3", true},
    {"ExtensionAfterNonAsciiName", "*.mp3", "\u00e9t\u00e9.MP3", true},
    {"ExtensionWithKelvinSign", "*.mkv", "film.m\u212av", true},
    {"ExtensionWithOtherNonAsciiLetter", "*.mkv", "film.m\u00e9v", false},
    {"ExtensionEndingInInvalidByte", "*.mp3", "song.mp\xc3", false},
    {"NameShorterThanExtension", "*.mp3", "mp3", false},
    {"ExtensionIsWholeName", "*.MP3", ".mp3", true},
    {"NonAsciiExtension", "*.\u00e4", "x.\u00c4", true},
    {"StarsAroundLiteral", "*a*b*c*", "xxaxxbxxcxx", true},
    {"StarsNeedOrder", "*a*b*c*", "xxcxxbxxaxx", false},
    {"StarBacktracksOverPartialMatch", "*ab", "aab", true},
    {"TrailingStars", "a**", "a", true},
    {"ManyStarsNoMatchEndsQuickly", "*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(2000, 'a'), false},
    {"ManyStarsMatch", "*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(2000, 'a') + "b", true},
};

// Turns each row into a test of its own, so a new row needs no other change. The first one is
// Table/MaskMatches.AgreesWithTheWildcardRules/ExtensionMatches.
INSTANTIATE_TEST_SUITE_P(Table, MaskMatches, testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quelvar::core
