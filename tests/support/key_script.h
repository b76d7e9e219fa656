// One notation for the keys a test feeds the editor through the in-memory display.
//
//   keys("S<bs><bs>cave<ret>y")
//
// Plain characters are typed as their byte (CP437: write "\x01" for code 1). Names in angle brackets:
//   <ret> <esc> <bs> <tab> <space> <lt> (a literal '<')
//   <ctrl-a> .. <ctrl-z>                     the control code 1..26
//   <up> <down> <left> <right> <home> <end> <pgup> <pgdn> <ins> <del>
//   <alt-up> <alt-down> <alt-left> <alt-right> <alt-minus> <alt-equals> <alt-f1>
//   <f1> .. <f10>                            each an extended key: 0, then the PC code
//   <NNN>                                    the code NNN as one read (e.g. <0>, <200>)
//   <x:NNN>                                  0, then the code NNN
//   <snap>                                   keep the screen when the editor reads the next key
//   <quit>                                   Q then y
// An unknown name fails the test that wrote it.
#pragma once

#include <string>
#include <string_view>

void keys(std::string_view script);

// `script` written `count` times over: times(8, "<bs>").
std::string times(int count, std::string_view script);
