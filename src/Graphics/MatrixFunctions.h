#pragma once

namespace Vexa::Graphics {

// 4 x 4 matrices as OpenGL keeps them: 16 elements in column-major order,
// element (row r, column c) at index 4c + r, the translation at 12, 13, 14.
// Plain functions on caller-owned arrays; no state, so any thread may call them.

// 1 at indices 0, 5, 10, 15, 0 elsewhere.
void SetIdentityMatrix(float matrix[16]);
// The same in doubles, for the GLU calls that take double matrices.
void SetIdentityMatrixDouble(double matrix[16]);

// result = a x b. The result may be the same array as a or b (the product is
// accumulated locally first).
void MultiplyMatrices(const float a[16], const float b[16], float result[16]);

// The rotation Rx(a) x Ry(b) x Rz(c), angles in radians. Each factor turns by
// the negative of its angle in OpenGL's sense: applied to column vectors, a
// point turns first about z, then y, then x.
void MakeRotationMatrix(float a, float b, float c, float result[16]);

// The angles that MakeRotationMatrix turns into the rotation part of the
// matrix: b in [-pi/2, pi/2], a and c in [-pi, pi]. At b = +-pi/2 (element 8
// is +-1) only a + c or a - c is defined: c is then 0. Element 8 is clamped
// to [-1, 1] first, so rounding past 1 never gives NaN.
void MatrixToRotationAngles(const float matrix[16], float& a, float& b, float& c);

}  // namespace Vexa::Graphics
