// A real Java agent for the tests of names that look like options of the JDK tools: any JVM started with it
// leaves a marker file, so a test can tell whether a tool took a name for "-J-javaagent:…".
#pragma once

#include "support/run_tool.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tolvik::testing {

// Builds the agent's JAR at `jarPath`, its premain creating `marker`, and checks that a JVM started with it does
// leave the marker (removed again). Call through ASSERT_NO_FATAL_FAILURE.
inline void BuildMarkerAgent(const std::string& jarPath, const std::string& marker)
{
    const TempDir dir;
    dir.Write("Agent.java",
        "public class Agent {\n"
        "    public static void premain(String options) throws Exception {\n"
        "        new java.io.File(\""
            + marker
            + "\").createNewFile();\n"
              "    }\n"
              "}\n");
    dir.Write("manifest.txt", "Premain-Class: Agent\n");
    ToolOptions inDir;
    inDir.folder = dir.Path();
    inDir.withErrors = true;
    const ToolResult compiled = RunTool({"javac", "Agent.java"}, inDir);
    ASSERT_EQ(compiled.status, 0) << compiled.output;
    const ToolResult packed = RunTool({"jar", "cfm", jarPath, "manifest.txt", "Agent.class"}, inDir);
    ASSERT_EQ(packed.status, 0) << packed.output;
    const ToolResult started = RunTool({"java", "-javaagent:" + jarPath, "-version"}, inDir);
    ASSERT_EQ(started.status, 0) << started.output;
    ASSERT_TRUE(std::filesystem::exists(marker)) << "the agent did not run";
    std::filesystem::remove(marker);
}

} // namespace tolvik::testing
