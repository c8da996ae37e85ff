#version 120

// Passes the quad's texture coordinates on; positions follow the fixed-function matrices.
void main()
{
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = ftransform();
}
