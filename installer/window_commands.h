#pragma once

// The component commands that make windows: AddWindow writes a window's file with 40 free
// records and registers it in zul.dat; AddIcon puts an icon into the first free record.

#include <string>
#include <string_view>

namespace korvex {

struct Instro;

void AddWindow(Instro& instro, std::string_view window);
void AddIcon(Instro& instro, std::string_view window, std::string_view title,
             std::string_view path);

} // namespace korvex
