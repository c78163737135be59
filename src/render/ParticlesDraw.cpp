// Drawing the snow spray: one small white square per grain.
#include <GL/gl.h>

#include "race/Particles.h"
#include "race/Race.h"

void CParticles::Render()
{
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, -1.0f, 1.0f);
    for (const Particle* p = m_head; p != nullptr; p = p->next) {
        glVertex3f(p->x - 0.1f, p->y, p->z - 0.1f);
        glVertex3f(p->x - 0.1f, p->y, p->z);
        glVertex3f(p->x, p->y, p->z);
        glVertex3f(p->x, p->y, p->z - 0.1f);
    }
    glEnd();
}

void CRace::DrawParticles()
{
    glPushMatrix();
    glTranslatef(m_posX / 80.0f, m_posY + m_viewOffsetY, m_viewOffsetZ);
    m_particles.Render();
    glPopMatrix();
}
