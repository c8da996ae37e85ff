#include "updater/src/UpdaterPanel.h"

namespace Corvane::Updater
{

UpdaterPanel::UpdaterPanel(const juce::String& name, Callback launchCallback, Callback quitCallback)
    : juce::Component(name), m_launchCallback(std::move(launchCallback)),
      m_quitCallback(std::move(quitCallback))
{
    m_message.setJustificationType(juce::Justification::centred);
    m_launch.addListener(this);
    m_quit.addListener(this);
    addAndMakeVisible(m_message);
    addAndMakeVisible(m_bar);
    addChildComponent(m_launch);
    addChildComponent(m_quit);
}

UpdaterPanel::~UpdaterPanel()
{
    m_launch.removeListener(this);
    m_quit.removeListener(this);
}

void UpdaterPanel::SetMessage(const juce::String& text)
{
    m_message.setText(text, juce::dontSendNotification);
}

void UpdaterPanel::ShowInstallFailed()
{
    m_bar.setVisible(false);
    m_launch.setVisible(true);
    m_quit.setVisible(true);
}

void UpdaterPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    m_message.setBounds(0, 0, w, h / 2);
    m_message.setFont(juce::Font(20.0f, juce::Font::plain));
    const int barHeight = juce::jmin(h / 2, 40);
    m_bar.setBounds(25, h - barHeight - 25, w - 50, barHeight);
    // The buttons take the bar's place once it is hidden.
    m_launch.setBounds(w / 4 - 55, h - 55, 110, 30);
    m_quit.setBounds(3 * w / 4 - 55, h - 55, 110, 30);
}

void UpdaterPanel::buttonClicked(juce::Button* button)
{
    if (button == &m_launch && m_launchCallback)
        m_launchCallback();
    else if (button == &m_quit && m_quitCallback)
        m_quitCallback();
}

} // namespace Corvane::Updater
