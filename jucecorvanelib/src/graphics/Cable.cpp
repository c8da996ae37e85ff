#include "jucecorvanelib/src/graphics/Cable.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

Cable::Cable(const std::string& name, const CablePhysics& physics_, double startX, double startY, double endX,
             double endY)
    : style(name), physics(physics_)
{
    ComputeCablePoints(startX, startY, endX, endY);
}

Cable::~Cable()
{
    points.clear();
}

void Cable::ComputeCablePoints(double x0, double y0, double x1, double y1)
{
    points.clear();
    const double n = static_cast<double>(pointCount);
    for (std::size_t i = 0; i < pointCount; ++i)
    {
        CablePoint point;
        const double k = static_cast<double>(i);
        point.x = x0 + (1.0 / (n - 1.0)) * (k * (x1 - x0));
        point.y = y0 + (1.0 / (n - 1.0)) * (k * (y1 - y0));
        point.mass = physics.mass;
        point.inverseMass = physics.mass > 1e-25 ? 1.0 / physics.mass : 0.0;
        points.push_back(point);
    }
    points.front().movable = false;
    points.back().movable = false;
}

void Cable::UpdatePathIfMoved()
{
    if (style.HasMovedEnough(points))
        style.UpdatePath(points);
}

void Cable::VelocityPass()
{
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        CablePoint& q = points[i];
        if (!q.movable)
            continue;
        const CablePoint* previous = i > 0 ? &points[i - 1] : nullptr;
        const CablePoint* next = i + 1 < count ? &points[i + 1] : nullptr;
        double tx = 0.0, ty = 0.0;
        for (const CablePoint* neighbour : {previous, next})
        {
            if (neighbour != nullptr)
            {
                tx += neighbour->x - q.x;
                ty += neighbour->y - q.y;
            }
        }
        tx = physics.springStrength * tx - physics.airDamping * q.vx;
        ty = physics.springStrength * ty - physics.airDamping * q.vy;
        ty += q.mass * physics.gravity;
        if (physics.fingerActive && previous != nullptr && next != nullptr)
        {
            const double s = std::abs(previous->x - next->x) + std::abs(previous->y - next->y);
            const double r = physics.fingerSize * std::sqrt(s);
            const double dx = q.x - physics.fingerX;
            const double dy = q.y - physics.fingerY;
            const double d2 = dx * dx + dy * dy;
            if (d2 < r * r && d2 > 1e-25)
            {
                const double d = std::sqrt(d2);
                const double push = (1.0 - d / r) * physics.fingerStrength / d;
                tx += push * dx;
                ty += push * dy;
            }
        }
        q.vx += q.inverseMass * physics.timeStep * tx;
        q.vy += q.inverseMass * physics.timeStep * ty;
    }
}

void Cable::Simulate(std::int64_t now)
{
    // The clock counts in 64 bits: a 32-bit count wraps after 24.8 days.
    const double elapsed = static_cast<double>(now - lastStepTime) * 0.1;
    const std::int64_t d = static_cast<std::int64_t>(std::trunc(elapsed));
    const int steps = d > 100 ? 100 : (d < 2 ? 1 : static_cast<int>(d));
    lastStepTime = now;

    if (!physics.fingerActive && !held && !points.empty())
    {
        const auto distance = [this](const CablePoint& p)
        { return std::hypot(p.x - physics.fingerX, p.y - physics.fingerY); };
        float nearest = 2147483648.0f;
        for (const CablePoint& point : points)
            nearest = std::min(nearest, static_cast<float>(distance(point)));
        float alpha = style.getAlpha();
        if (static_cast<double>(nearest) >= physics.fingerStrength || distance(points.front()) <= 20.0 ||
            distance(points.back()) <= 20.0)
        {
            lastUnhoveredTime = now;
            alpha = std::min(alpha + 0.1f, 0.8f);
        }
        else if (now - lastUnhoveredTime >= 301)
            alpha = std::max(alpha - 0.1f, 0.2f);
        style.setAlpha(alpha);
    }

    for (int step = 0; step < steps; ++step)
    {
        VelocityPass();
        VelocityPass();
        for (CablePoint& point : points)
        {
            point.x += physics.timeStep * point.vx;
            point.y += physics.timeStep * point.vy;
        }
    }
}

} // namespace Corvane::JuceCorvaneLib
