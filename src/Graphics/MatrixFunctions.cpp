#include "Graphics/MatrixFunctions.h"

#include <cmath>

namespace Vexa::Graphics {

namespace {

const double kPi = 3.14159265358979323846;

template <class T>
void SetIdentity(T matrix[16]) {
  for (int i = 0; i < 16; ++i) matrix[i] = (i % 5 == 0) ? T(1) : T(0);
}

}  // namespace

void SetIdentityMatrix(float matrix[16]) { SetIdentity(matrix); }

void SetIdentityMatrixDouble(double matrix[16]) { SetIdentity(matrix); }

void MultiplyMatrices(const float a[16], const float b[16], float result[16]) {
  // A local product instead of a shared scratch matrix: two threads may
  // multiply at once, and the result may still alias an operand.
  float product[16];
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[4 * k + r] * b[4 * c + k];
      product[4 * c + r] = sum;
    }
  }
  for (int i = 0; i < 16; ++i) result[i] = product[i];
}

void MakeRotationMatrix(float a, float b, float c, float result[16]) {
  float rx[16], ry[16], rz[16];
  SetIdentityMatrix(rx);
  SetIdentityMatrix(ry);
  SetIdentityMatrix(rz);
  rx[5] = rx[10] = std::cos(a);
  rx[6] = -std::sin(a);
  rx[9] = std::sin(a);
  ry[0] = ry[10] = std::cos(b);
  ry[2] = std::sin(b);
  ry[8] = -std::sin(b);
  rz[0] = rz[5] = std::cos(c);
  rz[1] = -std::sin(c);
  rz[4] = std::sin(c);
  MultiplyMatrices(rx, ry, result);
  MultiplyMatrices(result, rz, result);
}

void MatrixToRotationAngles(const float matrix[16], float& a, float& b, float& c) {
  // Element 8 is -sin b. A rotation read back from OpenGL can carry it just
  // past +-1, where asin gives NaN.
  double m8 = matrix[8];
  if (m8 > 1.0) m8 = 1.0;
  if (m8 < -1.0) m8 = -1.0;
  if (m8 == 1.0 || m8 == -1.0) {
    // b = -m8 x pi/2; elements 1 and 2 are then -m8 sin(a + m8 c) and
    // -m8 cos(a + m8 c), which give a with c = 0. (Taking b = m8 x pi/2 and
    // the unflipped elements turned a view standing at 90 degrees about y
    // over to -90 at the first drag.)
    c = 0.0f;
    b = static_cast<float>(-m8 * kPi / 2.0);
    a = static_cast<float>(std::atan2(-m8 * matrix[1], -m8 * matrix[2]));
    return;
  }
  const double angleB = -std::asin(m8);
  const double s = std::cos(angleB) < 0.0 ? -1.0 : 1.0;
  b = static_cast<float>(angleB);
  a = static_cast<float>(std::atan2(matrix[9] * s, matrix[10] * s));
  c = static_cast<float>(std::atan2(matrix[4] * s, matrix[0] * s));
}

}  // namespace Vexa::Graphics
