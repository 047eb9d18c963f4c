// The track bar (slider).
#pragma once

#include <cstdint>
#include <memory>

#include "components/Controls.h"

namespace components {

// Position always lies within Min..Max. OnChange follows every scroll notification, after Position
// is updated, also when it did not change.
class TTrackBar : public TWinControl {
 public:
  explicit TTrackBar(TComponent* owner);
  // The name a window description gives the class.
  static constexpr const char* kClassName = "TTrackBar";
  const char* ClassName() const override { return kClassName; }

  std::int32_t Min() const { return min_; }
  std::int32_t Max() const { return max_; }
  std::int32_t Position() const { return position_; }
  void SetMin(std::int32_t value);
  void SetMax(std::int32_t value);
  void SetPosition(std::int32_t value);
  std::int32_t Frequency() const { return frequency_; }
  void SetFrequency(std::int32_t value);
  std::int32_t LineSize() const { return lineSize_; }
  void SetLineSize(std::int32_t value);
  std::int32_t PageSize() const { return pageSize_; }
  void SetPageSize(std::int32_t value);
  TTrackBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TTrackBarOrientation value);
  TTickMark TickMarks() const { return tickMarks_; }
  void SetTickMarks(TTickMark value);
  TTickStyle TickStyle() const { return tickStyle_; }
  void SetTickStyle(TTickStyle value);

  TNotifyEvent OnChange;
  // A scroll notification: the slider stands at position.
  void Scrolled(std::int32_t position);

  void CreatePeers(Backend& backend, ControlPeer& parentPeer) override;
  ControlPeer* Peer() const override { return peer_.get(); }
  bool NamedByLabel() const override { return true; }
  bool ReadProperty(const std::string& name, const PropertyReader& value) override;

 private:
  void PushRange();

  std::int32_t min_ = 0, max_ = 10, position_ = 0;
  std::int32_t frequency_ = 1, lineSize_ = 1, pageSize_ = 2;
  TTrackBarOrientation orientation_ = TTrackBarOrientation::trHorizontal;
  TTickMark tickMarks_ = TTickMark::tmBottomRight;
  TTickStyle tickStyle_ = TTickStyle::tsAuto;
  std::unique_ptr<TrackBarPeer> peer_;
};

}  // namespace components
