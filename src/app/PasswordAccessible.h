#pragma once

// Qt Quick hands the text of a password field to assistive technology as it is: as the
// field's value and through its text interface, while the screen shows dots. Once
// installed, every password field (echo mode Password or PasswordEchoOnEdit) is exposed
// by an interface of the app's own that offers only what the screen shows: the masked
// text, its length, cursor and selection. Installed after the first window exists, so
// it is asked before Qt Quick's own; installing twice does nothing.
void InstallPasswordAccessibility();
