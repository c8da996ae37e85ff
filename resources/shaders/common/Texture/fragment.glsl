#version 120

// Draws the bound texture of unit 0 as it is (premultiplied alpha; the current colour is ignored).
uniform sampler2D texture0;

void main()
{
    gl_FragColor = texture2D(texture0, gl_TexCoord[0].st);
}
