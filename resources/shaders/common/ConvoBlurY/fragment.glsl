#version 120

// One pass of the separable Gaussian blur, along y: "sigma" is the standard deviation in
// pixels, "height" the texture's size in pixels along that axis, and "glowMultiplier" a gain on
// the result. The kernel reaches three standard deviations (at most 60 pixels) and is normalised.
uniform sampler2D sourceTexture;
uniform float height;
uniform float sigma;
uniform float glowMultiplier;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    if (sigma <= 0.0 || height <= 0.0)
    {
        gl_FragColor = texture2D(sourceTexture, uv) * glowMultiplier;
        return;
    }
    float radius = min(ceil(3.0 * sigma), 60.0);
    float texel = 1.0 / height;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -60; i <= 60; ++i)
    {
        float offset = float(i);
        if (abs(offset) > radius)
            continue;
        float weight = exp(-(offset * offset) / (2.0 * sigma * sigma));
        sum += texture2D(sourceTexture, uv + vec2(0.0, 1.0) * offset * texel) * weight;
        total += weight;
    }
    gl_FragColor = sum / total * glowMultiplier;
}
