#pragma once
// The program's icon, drawn at the sizes window managers and task bars ask for, so that no
// image file has to be found at run time. The icon files of the desktop menu are drawn by the
// same code when the program is built.

#include <QIcon>
#include <QPixmap>

QIcon VortaplIcon();
// The icon drawn for one size (size x size pixels).
QPixmap VortaplIconPixmap(int size);
