#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "demo_app.h"

namespace {

class DemoCheckTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& Text) {
    std::string Path = ::testing::TempDir() + "/demo_check_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".vxf";
    std::ofstream(Path, std::ios::binary) << Text;
    return Path;
  }
  int Run(const std::vector<std::string>& Args) {
    Out.str("");
    Err.str("");
    return demo::Run(Args, Out, Err);
  }
  std::ostringstream Out, Err;
};

TEST_F(DemoCheckTest, PrintsTheFormAsTheWriterWritesIt) {
  // Values at their defaults are dropped, the rest is normalised.
  std::string File =
      Write("object  Main : TComponent\n Tag = $10\n object A: tcomponent Tag=0 end\nend");
  EXPECT_EQ(Run({"--check", File}), 0);
  EXPECT_EQ(Out.str(), "object Main: TComponent\n  Tag = 16\n  object A: TComponent\n  end\nend\n");
  EXPECT_EQ(Err.str(), "");
}

TEST_F(DemoCheckTest, ReportsErrorsWithFileLineAndColumn) {
  std::string File = Write("object Main: TComponent\n  Tag = 'x'\nend\n");
  EXPECT_EQ(Run({"--check", File}), 2);
  EXPECT_EQ(Err.str(), File + ":2:9: Integer expected for property Tag but string found\n");
  EXPECT_EQ(Out.str(), "");
}

TEST_F(DemoCheckTest, ReportsAFileThatCannotBeRead) {
  std::string Missing = ::testing::TempDir() + "/no_such_form.vxf";
  std::remove(Missing.c_str());
  EXPECT_EQ(Run({"--check", Missing}), 2);
  EXPECT_EQ(Err.str().rfind(Missing + ": Cannot open file", 0), 0u) << Err.str();
}

TEST_F(DemoCheckTest, SurvivesBinaryGarbage) {
  std::string Junk("\x00\xff\x01object\x00'\xc3", 11);
  EXPECT_EQ(Run({"--check", Write(Junk)}), 2);
  EXPECT_NE(Err.str().find(":1:1: "), std::string::npos) << Err.str();
}

TEST_F(DemoCheckTest, UsageErrors) {
  EXPECT_EQ(Run({"--check"}), 1);
  EXPECT_EQ(Run({"--bogus"}), 1);
  EXPECT_NE(Err.str().find("unknown argument --bogus"), std::string::npos);
}

TEST_F(DemoCheckTest, ShowsTheBuiltInFormWithoutArguments) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_NE(Out.str().find("MainForm: TComponent"), std::string::npos) << Out.str();
}

}  // namespace
