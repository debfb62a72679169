#pragma once

#include <QString>

// The version of this build ("1.0.0"), as each command's --version prints it.
QString Programmversion();
